/*
 * Loads a file into decoded UTF-16 text with a status for each way loading can fail, writes text
 * back through QSaveFile, and builds the Chinese message shown to the user for each outcome.
 * readTextFile checks the path with QFileInfo before opening it, caps the read and passes the
 * bytes to decodeFileBytes; loadFailureMessage and invalidBytesMessage render its result.
 * writeTextFile encodes with encodeFileText and commits the bytes; saveFailureMessage renders a
 * failed save.
 */
#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "qt_text.h"

namespace moravel::app {

LoadedFile readTextFile(const QString& path)
{
    LoadedFile r;
    QFileInfo info(path);
    if (!info.exists()) {
        r.status = LoadStatus::Missing;
        return r;
    }
    if (info.isDir()) {
        r.status = LoadStatus::Folder;
        return r;
    }
    // Devices, pipes and sockets could block or never end.
    if (!info.isFile()) {
        r.status = LoadStatus::NotRegular;
        return r;
    }
    r.size = info.size();
    // The size from the file's metadata is checked first, so an oversized file is turned down
    // without reading any of it.
    if (r.size > kMaxTextFileBytes) {
        r.status = LoadStatus::TooLarge;
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.status = LoadStatus::Unreadable;
        r.systemError = f.errorString();
        return r;
    }
    // Reading one byte past the limit catches a file that grew after the size check: with limit L
    // and a file now L+5 bytes long, the read returns L+1 bytes and the check below reports
    // TooLarge with size L+1.
    QByteArray bytes = f.read(kMaxTextFileBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        r.status = LoadStatus::Unreadable;
        r.systemError = f.errorString();
        return r;
    }
    if (bytes.size() > kMaxTextFileBytes) {
        r.status = LoadStatus::TooLarge;
        r.size = bytes.size();
        return r;
    }
    DecodedFile decoded = decodeFileBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Frees the raw bytes before the decoded text is moved out.
    bytes.clear();
    // A single NUL anywhere turns the whole file down as Binary.
    if (decoded.hasNul) {
        r.status = LoadStatus::Binary;
        return r;
    }
    r.status = LoadStatus::Ok;
    r.text = std::move(decoded.text);
    r.encoding = decoded.encoding;
    // Kept on success so the caller can warn with invalidBytesMessage.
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
        // The colon and the system error are added only when Qt supplied one.
        return qs(u"无法读取文件 ") + path + (file.systemError.isEmpty() ? QString() : qs(u"：") + file.systemError) +
               unchanged;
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

SavedFile writeTextFile(const QString& path, std::u16string_view text, FileEncoding encoding)
{
    SavedFile r;
    EncodedFile encoded = encodeFileText(text, encoding);
    // Set before opening, so a failed save still reports the encoding encodeFileText chose.
    r.encoding = encoded.encoding;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        r.systemError = f.errorString();
        return r;
    }
    const qint64 n = static_cast<qint64>(encoded.bytes.size());
    if (f.write(encoded.bytes.data(), n) != n) {
        r.systemError = f.errorString();
        // Drops the partly written temporary file, so the existing file stays as it was.
        f.cancelWriting();
        return r;
    }
    // Until commit succeeds the target file is untouched, which is what saveFailureMessage tells
    // the user.
    if (!f.commit()) {
        r.systemError = f.errorString();
        return r;
    }
    r.ok = true;
    return r;
}

QString saveFailureMessage(const QString& path, const SavedFile& file)
{
    return qs(u"无法保存文件 ") + path + (file.systemError.isEmpty() ? QString() : qs(u"：") + file.systemError) +
           qs(u"\r\n\r\n原来的文件没有改变，编辑区的文字仍未保存。");
}

}  // namespace moravel::app
