// Bytes of a text file <-> text, by the file-encoding policy: UTF-8 files
// (with a byte-order mark, or valid UTF-8 holding non-ASCII bytes) stay
// UTF-8; everything else is GBK, read with the GB18030 superset. A GBK text
// holding characters GBK cannot encode is saved as GB18030 so nothing is lost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace moravel {

enum class FileEncoding { Gbk, Gb18030, Utf8, Utf8Bom };

const char* encodingName(FileEncoding e);

struct DecodedFile {
    std::u16string text;
    FileEncoding encoding = FileEncoding::Gbk;
    std::size_t invalidBytes = 0;  // bytes that became U+FFFD
    bool hasNul = false;           // a NUL byte: most likely not a text file
};

// What decodeFileBytes does with bytes holding a NUL: decode them, or only
// report it (no text) so that a reader can refuse the file without decoding.
enum class NulBytes { Decode, Refuse };

DecodedFile decodeFileBytes(std::string_view bytes, NulBytes nul = NulBytes::Decode);

struct EncodedFile {
    std::string bytes;
    FileEncoding encoding;  // what was actually written (Gbk may become Gb18030)
};

EncodedFile encodeFileText(std::u16string_view text, FileEncoding encoding);

// The line-break convention a file keeps: the text is edited with CR LF
// breaks and written back with the breaks it was read with. New texts use
// CR LF.
enum class LineBreaks { CrLf, Lf };

const char* lineBreaksName(LineBreaks b);  // "CR LF", "LF"

// The convention of a text as read from a file: LF when its first line break
// is a lone LF, else CR LF (also for a text without breaks, and for lone CRs,
// which are read as breaks but not kept).
LineBreaks detectLineBreaks(std::u16string_view text);

// A CR LF text written with `breaks`: for LF every CR LF becomes LF.
std::u16string withLineBreaks(std::u16string_view crlfText, LineBreaks breaks);

}  // namespace moravel
