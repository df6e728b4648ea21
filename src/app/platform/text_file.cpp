#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/qt_text.h"
#include "text/file_io.h"
#include "text/native_path.h"

namespace moravel::app {

namespace {

std::string nativePath(const QString& path) { return pathToNative(toU16(path)); }

// "：" and the system's own words for an errno; nothing for 0.
QString systemReason(int error)
{
    return error == 0 ? QString() : qs(u"：") + QString::fromLocal8Bit(std::strerror(error));
}

// Measures the decoded text on a second thread as it is published: the
// text's characters stay in place (the decoder's `fits`), and the thread
// reads only what was published, through a pointer taken at the start.
class MeasureThread {
public:
    MeasureThread(LineIndex::Measure& measure, const char16_t* text, std::size_t room)
        : measure_(measure), text_(text), room_(room), thread_([this] { run(); })
    {
    }
    ~MeasureThread() { stop(); }
    std::size_t published() const { return published_.load(std::memory_order_relaxed) & ~kDone; }
    void publish(std::size_t end)
    {
        published_.store(end, std::memory_order_release);
        published_.notify_one();
    }
    // Waits for the text published so far to be measured; false when the
    // measure failed.
    bool stop()
    {
        if (thread_.joinable()) {
            published_.fetch_or(kDone, std::memory_order_release);
            published_.notify_one();
            thread_.join();
        }
        return !failed_;
    }

private:
    static constexpr std::size_t kDone = std::size_t(1) << 63;
    void run()
    {
        try {
            std::size_t at = 0;
            for (;;) {
                const std::size_t p = published_.load(std::memory_order_acquire);
                const std::size_t end = p & ~kDone;
                if (!(p & kDone))
                    populateTo(end + kAhead);
                if (end > at) {
                    measure_.add(std::u16string_view(text_ + at, end - at));
                    at = end;
                } else if (p & kDone) {
                    return;
                } else {
                    published_.wait(p, std::memory_order_acquire);
                }
            }
        } catch (...) {
            failed_ = true;
        }
    }

    // Has the kernel provide the pages of the text up to `units` before the
    // decoder writes them, so that the reading thread takes no page faults
    // (the pages' contents are not touched).
    void populateTo(std::size_t units)
    {
        units = std::min(units, room_);
        if (units <= populated_ || populateFailed_)
            return;
        static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
        const auto from = reinterpret_cast<std::uintptr_t>(text_ + populated_) & ~(page - 1);
        const auto to = (reinterpret_cast<std::uintptr_t>(text_ + units) + page - 1) & ~(page - 1);
        if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0)
            populateFailed_ = true;  // an older kernel: the reader takes the faults
        populated_ = units;
    }
    // How far ahead of the published text (4 MB: the decoder is at most a
    // piece ahead of it, and the memory may come in 2 MB pages).
    static constexpr std::size_t kAhead = std::size_t(2) << 20;

    LineIndex::Measure& measure_;
    const char16_t* const text_;
    const std::size_t room_;  // the units reserved for the text
    std::size_t populated_ = 0;
    bool populateFailed_ = false;
    std::atomic<std::size_t> published_{0};
    bool failed_ = false;
    std::jthread thread_;  // last: started once the rest is built
};

// Files smaller than this are measured after they are read. So is a text
// of which more than this is left to measure when the file ends (a UTF-8
// file's text is settled only then): the index measures it on two threads.
constexpr std::size_t kMeasureWhileReadingFrom = std::size_t(1) << 20;

}  // namespace

LoadedFile readTextFile(const QString& path, LineBreakChars breaks, LineIndex::Measure* measure)
{
    LoadedFile r;
    // Decoded piece by piece as it is read: the file's bytes are never held
    // whole, and each piece is decoded while it is still in the cache.
    std::optional<PieceDecoder> decoder;
    std::optional<MeasureThread> measuring;
    const FileRead read = readFilePieces(
        nativePath(path), static_cast<std::uintmax_t>(kMaxTextFileBytes),
        [&](const FilePiece& p) {
            if (!decoder) {
                decoder.emplace(NulBytes::Refuse, std::size_t(p.fileSize), breaks);
                if (measure && p.fileSize >= kMeasureWhileReadingFrom)
                    measuring.emplace(*measure, decoder->settledText().data(), std::size_t(p.fileSize));
            }
            if (measuring && !decoder->fits(p.bytes.size())) {
                // The file grew: the text may move, so it is measured later.
                measuring.reset();
            }
            const std::size_t used = decoder->feed(p.bytes, p.atEnd);
            if (measuring) {
                const std::size_t settled = decoder->settledText().size();
                if (p.atEnd && settled - measuring->published() > kMeasureWhileReadingFrom)
                    measuring.reset();
                else
                    measuring->publish(settled);
            }
            return used;
        });
    const bool measuredWhileReading = measuring && measuring->stop();
    r.size = static_cast<qint64>(read.size);
    r.systemError = read.systemError;
    switch (read.error) {
    case FileError::None:
        break;
    case FileError::Missing:
        r.status = LoadStatus::Missing;
        return r;
    case FileError::NotAFile:
        // Folders, and devices or pipes that could block or never end.
        r.status = QFileInfo(path).isDir() ? LoadStatus::Folder : LoadStatus::NotRegular;
        return r;
    case FileError::TooLarge:
        r.status = LoadStatus::TooLarge;
        return r;
    default:
        r.status = LoadStatus::Unreadable;
        return r;
    }
    // A NUL byte: most likely not a text file, refused without decoding on.
    // (A file read to its end has had its last piece taken, so a decoder.)
    DecodedFile decoded = decoder->finish();
    if (decoded.hasNul) {
        r.status = LoadStatus::Binary;
        return r;
    }
    r.status = LoadStatus::Ok;
    r.lineBreaks = detectLineBreaks(decoded.text);
    // Breaks other than CR LF were looked for while decoding.
    r.text = decoder->onlyCrLfBreaks() ? std::move(decoded.text) : normalizeLineBreaks(decoded.text, breaks);
    if (measure && (!measuredWhileReading || !decoder->onlyCrLfBreaks()))
        measure->discard();
    r.encoding = decoded.encoding;
    r.invalidBytes = decoded.invalidBytes;
    return r;
}

QString loadFailureMessage(const QString& path, const LoadedFile& file)
{
    const QString unchanged = qs(u"\r\n\r\n编辑区的内容没有改变。");
    switch (file.status) {
    case LoadStatus::Ok:
        return {};
    case LoadStatus::Missing:
        return qs(u"找不到文件 ") + path + unchanged;
    case LoadStatus::Folder:
        return path + qs(u" 是一个文件夹，不能作为文本文件打开。") + unchanged;
    case LoadStatus::NotRegular:
        return path + qs(u" 不是普通文件，不能作为文本文件打开。") + unchanged;
    case LoadStatus::Unreadable:
        return qs(u"无法读取文件 ") + path + systemReason(file.systemError) + unchanged;
    case LoadStatus::Binary:
        return qs(u"文件 ") + path + qs(u" 含有空字节(NUL)，不是文本文件，没有打开。") + unchanged;
    case LoadStatus::TooLarge:
        return qs(u"文件 ") + path + qs(u" 太大(") + QString::number(file.size) +
               qs(u" 字节)，只能打开 256 MB 以内的文本文件。") + unchanged;
    }
    return {};
}

QString invalidBytesMessage(const QString& path, std::size_t invalidBytes)
{
    return qs(u"文件 ") + path + qs(u" 中有 ") + QString::number(invalidBytes) +
           qs(u" 个字节不是有效的 GBK 或 UTF-8 编码，已显示为替换字符“\uFFFD”。\r\n\r\n"
              u"保存时写入的是替换字符，原来的这些字节不会保留。");
}

namespace {

// Through a link, the file it points to is replaced, not the link.
std::string saveTarget(const QString& path)
{
    const QFileInfo info(path);
    return nativePath(info.isSymLink() && info.exists() ? info.canonicalFilePath() : path);
}

SavedFile savedFrom(const FileWrite& written)
{
    SavedFile r;
    const QString reason = systemReason(written.systemError);
    switch (written.error) {
    case FileError::None:
        r.ok = true;
        break;
    case FileError::NotAFile:
        r.systemError = qs(u"目标不是普通文件") + reason;
        break;
    case FileError::ReadOnly:
        r.systemError = qs(u"文件是只读的，不能覆盖") + reason;
        break;
    case FileError::Unwritable:
        r.systemError = qs(u"不能在该文件夹中写入") + reason;
        break;
    default:
        r.systemError = qs(u"写入失败") + reason;
        break;
    }
    return r;
}

}  // namespace

SavedFile writeTextFile(const QString& path, std::u16string_view text, FileEncoding encoding,
                        LineBreaks lineBreaks)
{
    const EncodedFile encoded = lineBreaks == LineBreaks::CrLf
                                    ? encodeFileText(text, encoding)
                                    : encodeFileText(withLineBreaks(text, lineBreaks), encoding);
    SavedFile r = savedFrom(writeFile(saveTarget(path), encoded.bytes));
    r.encoding = encoded.encoding;
    return r;
}

SavedFile saveFileWith(const QString& path, const FileFiller& fill)
{
    return savedFrom(writeFileWith(saveTarget(path), fill));
}

QString saveFailureMessage(const QString& path, const SavedFile& file)
{
    return qs(u"无法保存文件 ") + path + (file.systemError.isEmpty() ? QString() : qs(u"：") + file.systemError) +
           qs(u"\r\n\r\n原来的文件没有改变，编辑区的文字仍未保存。");
}

}  // namespace moravel::app
