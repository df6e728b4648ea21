// Column width and slicing by GBK (code page 936) bytes.
//
// A character's width is the number of bytes it takes in GBK: ASCII and the
// euro sign 1, every double-byte character 2, and a character GBK cannot
// encode 1 (it becomes "?"). Each UTF-16 code unit is measured on its own, so
// a surrogate pair counts as two unencodable units.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace moravel {

// Raised by the slice functions for a negative count or a start below 1.
class GbkArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// What a lone byte of a split double-byte character decodes to.
inline constexpr char16_t kSplitReplacement = u'?';

// Width of one code unit: 1 or 2.
int gbWidth(char16_t c);
// The code unit after a round trip through GBK: itself, its GBK canonical
// form for the few one-way mappings, or '?' when GBK cannot encode it.
char16_t gbRoundTrip(char16_t c);

std::int32_t gbLen(std::u16string_view s);
std::u16string gbLeft(std::u16string_view s, long long n);
std::u16string gbRight(std::u16string_view s, long long n);
std::u16string gbMid(std::u16string_view s, long long start, long long n);

// Whole-string conversion; unencodable units become '?'.
std::string encodeGbk(std::u16string_view s);
// Decodes GBK bytes; a byte that does not begin a valid sequence becomes
// kSplitReplacement.
std::u16string decodeGbk(std::string_view bytes);
// True when every code unit of s has a GBK encoding.
bool gbkEncodable(std::u16string_view s);

// Appends the GBK bytes of the longest prefix of s that GBK encodes and
// returns that prefix's length in units (s.size() when all of s encodes).
std::size_t appendGbkEncodablePrefix(std::string& out, std::u16string_view s);

}  // namespace moravel
