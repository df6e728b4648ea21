// UTF-8 <-> UTF-16 conversion.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace moravel {

// Strict decode; on invalid input returns nullopt and sets *badOffset to the
// offset of the first bad byte.
std::optional<std::u16string> fromUtf8(std::string_view bytes, std::size_t* badOffset = nullptr);
// fromUtf8 appending to `out`; on invalid input `out` is left as it was.
bool appendFromUtf8(std::string_view bytes, std::u16string& out, std::size_t* badOffset = nullptr);
// appendFromUtf8 where every LF not after a CR becomes CR LF; `afterCr` says
// whether the unit before the bytes was a CR, and is updated.
bool appendFromUtf8LfBreaks(std::string_view bytes, std::u16string& out, bool& afterCr,
                            std::size_t* badOffset = nullptr);
// The offset of the first invalid byte (the one fromUtf8 reports), or npos
// when the bytes are valid UTF-8.
std::size_t invalidUtf8Offset(std::string_view bytes);
// Lenient decode: every invalid byte becomes U+FFFD.
std::u16string fromUtf8Lossy(std::string_view bytes);
// Encodes; an unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view s);
// toUtf8 appended to `bytes`; with `crLfAsLf` every CR LF is written as LF.
void appendUtf8(std::u16string_view s, std::string& bytes, bool crLfAsLf = false);

// The vector loops of the conversions above: by default the widest this
// processor runs, the plain loops alone with None. Tests set each in turn.
enum class Utf8Vectors { None, Ssse3, Avx2 };
// False, changing nothing, when this processor or build lacks them.
bool useUtf8Vectors(Utf8Vectors v);
Utf8Vectors utf8Vectors();

// Shorthand for literals and tests.
inline std::u16string u16(std::string_view utf8) { return fromUtf8Lossy(utf8); }

}  // namespace moravel
