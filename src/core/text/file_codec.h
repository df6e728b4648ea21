// Bytes of a text file <-> text, by the file-encoding policy: UTF-8 files
// (with a byte-order mark, or valid UTF-8 holding non-ASCII bytes) stay
// UTF-8; everything else is GBK, read with the GB18030 superset. A GBK text
// holding characters GBK cannot encode is saved as GB18030 so nothing is lost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/lines.h"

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

// A file's bytes decoded at once (a PieceDecoder given them as one piece).
DecodedFile decodeFileBytes(std::string_view bytes, NulBytes nul = NulBytes::Decode);

// The decoding of a file read in pieces, so that a large file is never held
// whole as bytes: the text of each piece is appended as it comes, with the
// same result whatever the pieces (decodeFileBytes gives all in one).
//
// Each feed decodes the bytes up to the last one below 0x30, a byte that
// belongs to no multi-byte sequence of either encoding, and returns how many
// it took; the caller keeps the rest in front of its next read. The last
// feed takes everything. Until the bytes show which encoding the file is in,
// those read as UTF-8 are kept, to be read again as GBK if a later piece is
// not UTF-8.
//
// The text of each piece is also checked for line breaks other than CR LF
// while it is still in the cache (hasOnlyCrLfBreaks by `breaks`), so that a
// reader need not pass over the whole text again for that.
//
//   PieceDecoder d(NulBytes::Refuse, fileSize);
//   while (...) used = d.feed(pending, atEnd);
//   DecodedFile text = d.finish();
class PieceDecoder {
public:
    // `sizeHint`: the file's size, reserved for its text at once.
    explicit PieceDecoder(NulBytes nul = NulBytes::Decode, std::size_t sizeHint = 0,
                          LineBreakChars breaks = LineBreakChars::CrLf);
    std::size_t feed(std::string_view bytes, bool last);
    // The text so far that no later piece changes: all of it, but while the
    // encoding may still turn out GBK only what came before the first UTF-8
    // sequence. Its characters stay where they are as long as `fits`.
    std::u16string_view settledText() const;
    // Whether `moreBytes` more bytes decode without moving the text.
    bool fits(std::size_t moreBytes) const { return taken_ + moreBytes <= r_.text.capacity(); }
    DecodedFile finish();
    // After finish: hasOnlyCrLfBreaks(text, breaks).
    bool onlyCrLfBreaks() const { return !strayBreak_; }

private:
    enum class Mode { Start, Ascii, Utf8, Utf8Bom, Gbk };
    void decodePiece(std::string_view piece, bool last);
    void toGbk();
    void checkBreaks(bool last);

    NulBytes nul_;
    std::size_t sizeHint_;
    LineBreakChars breaks_;
    std::size_t breaksChecked_ = 0;  // the text before this has been checked
    bool strayBreak_ = false;
    Mode mode_ = Mode::Start;
    DecodedFile r_;
    std::string utf8Bytes_;       // the bytes read as UTF-8 while the encoding is open
    std::size_t utf8From_ = 0;    // where their text starts
    std::size_t taken_ = 0;            // bytes taken (never fewer than the text's units)
    bool ended_ = false;
    bool refused_ = false;             // a NUL under NulBytes::Refuse: nothing more is decoded
    bool bomInvalid_ = false;          // after a byte-order mark: a byte that is not UTF-8
    std::size_t bomReplacements_ = 0;  // and the U+FFFD of the text
};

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
