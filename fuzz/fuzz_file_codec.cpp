// File bytes to text by the encoding policy, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/file_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const moravel::DecodedFile d = moravel::decodeFileBytes(bytes);
    // No byte gives more than one code unit (a four-byte sequence two), and
    // every invalid byte is one replacement character.
    std::size_t replacements = 0;
    for (char16_t c : d.text)
        replacements += c == u'\uFFFD';
    if (d.text.size() > size || d.invalidBytes > replacements)
        __builtin_trap();
    return 0;
}
