// Width and slice functions on arbitrary UTF-16 input and arguments.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    // The first two bytes become signed arguments from -128 to 127, so negative widths and counts
    // reach the functions too.
    int a = static_cast<std::int8_t>(data[0]);
    int b = static_cast<std::int8_t>(data[1]);
    // The bytes after the first two become UTF-16 units; an odd last byte is dropped (size 7 gives
    // 2 units).
    std::u16string s((size - 2) / 2, u'\0');
    std::memcpy(s.data(), data + 2, s.size() * 2);
    int len = moravel::gbLen(s);
    if (a >= 0) {
        auto l = moravel::gbLeft(s, a);
        auto r = moravel::gbRight(s, a);
        // A left or right slice must never measure wider than the whole text.
        if (moravel::gbLen(l) > len || moravel::gbLen(r) > len)
            __builtin_trap();
    }
    if (a >= 1 && b >= 0)
        (void)moravel::gbMid(s, a, b);
    (void)moravel::decodeGbk(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
