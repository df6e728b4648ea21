// Reading and writing whole text files by the file-encoding policy, with the
// checks that keep a bad file (missing, a folder, binary, huge) out of the
// edit area and a failed save from touching the old file.
#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "grid/line_index.h"
#include "text/file_codec.h"
#include "text/file_io.h"
#include "text/lines.h"
#include "text/size_limit.h"

namespace moravel::app {

// Larger files are refused: the one size bound of texts (size_limit.h).
inline constexpr qint64 kMaxTextFileBytes = qint64(kMaxTextBytes);

enum class LoadStatus { Ok, Missing, Folder, NotRegular, Unreadable, Binary, TooLarge };

struct LoadedFile {
    LoadStatus status = LoadStatus::Missing;
    qint64 size = 0;  // bytes on disk
    std::u16string text;  // every line break read as CR LF
    FileEncoding encoding = FileEncoding::Gbk;
    LineBreaks lineBreaks = LineBreaks::CrLf;  // as the file had them
    std::size_t invalidBytes = 0;  // bytes that became U+FFFD
    int systemError = 0;           // the system's reason behind Unreadable
};

// The file at `path`, its line breaks (by `breaks`) read as CR LF. With
// `measure`, a large file's text is measured for the line index on a second
// thread while the rest of the file is read and decoded (discarded when the
// text is not kept as decoded).
LoadedFile readTextFile(const QString& path, LineBreakChars breaks = LineBreakChars::CrLf,
                        LineIndex::Measure* measure = nullptr);

// The message shown when a file cannot be loaded ("" for LoadStatus::Ok).
QString loadFailureMessage(const QString& path, const LoadedFile& file);
// The notice shown after a file with undecodable bytes was loaded.
QString invalidBytesMessage(const QString& path, std::size_t invalidBytes);

struct SavedFile {
    bool ok = false;
    FileEncoding encoding = FileEncoding::Gbk;  // what was written (GBK may become GB18030)
    QString systemError;  // why the save failed
};

// Writes a temporary file next to `path` and renames it over the target, so a
// failed save leaves the old file as it was. `text` has CR LF breaks; they
// are written as `lineBreaks`.
SavedFile writeTextFile(const QString& path, std::u16string_view text, FileEncoding encoding,
                        LineBreaks lineBreaks = LineBreaks::CrLf);

// The rules of every save, for data written straight into the file (a
// printed PDF): through a link the file it points to is replaced; a target
// that may not be written, or is no regular file, is refused before `fill`
// runs; `fill` writes into an unnamed file beside the target (see
// writeFileWith), which is renamed over it once complete with the old
// file's owner and mode, so a failure or a kill leaves the old file and no
// temporary. `encoding` is not set.
SavedFile saveFileWith(const QString& path, const FileFiller& fill);

QString saveFailureMessage(const QString& path, const SavedFile& file);

}  // namespace moravel::app
