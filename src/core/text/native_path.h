// File names as the system holds them (bytes, usually UTF-8) and as text.
// A name that is not valid UTF-8 (one in a local 8-bit encoding such as
// GBK) must still reach the file it names, so the conversion is lossless:
// each byte that is not part of a valid UTF-8 sequence becomes the lone
// surrogate U+DC00 + byte, and becomes that byte again on the way back.
#pragma once

#include <string>
#include <string_view>

namespace moravel {

std::u16string pathFromNative(std::string_view bytes);
std::string pathToNative(std::u16string_view path);

}  // namespace moravel
