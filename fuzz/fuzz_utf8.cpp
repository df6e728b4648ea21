// UTF-8 decoding, checking and encoding on arbitrary bytes: each set of
// vector loops this processor runs gives exactly what the plain loops give.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace {

struct Result {
    bool ok[3] = {};
    std::size_t bad[3] = {};
    std::u16string text[3];
    bool afterCr[3] = {};
    std::size_t invalidAt = 0;
    std::string encoded[2];

    bool operator==(const Result&) const = default;
};

Result convert(std::string_view bytes, std::u16string_view units)
{
    Result r;
    r.ok[0] = moravel::appendFromUtf8(bytes, r.text[0], &r.bad[0]);
    for (int k = 1; k < 3; ++k) {
        r.afterCr[k] = k == 2;
        r.ok[k] = moravel::appendFromUtf8LfBreaks(bytes, r.text[k], r.afterCr[k], &r.bad[k]);
    }
    r.invalidAt = moravel::invalidUtf8Offset(bytes);
    moravel::appendUtf8(units, r.encoded[0]);
    moravel::appendUtf8(units, r.encoded[1], true);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using moravel::Utf8Vectors;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes as UTF-16 units, for the encoders.
    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    const Utf8Vectors chosen = moravel::utf8Vectors();
    moravel::useUtf8Vectors(Utf8Vectors::None);
    const Result plain = convert(bytes, units);
    for (Utf8Vectors v : {Utf8Vectors::Ssse3, Utf8Vectors::Avx2})
        if (moravel::useUtf8Vectors(v) && !(convert(bytes, units) == plain))
            __builtin_trap();
    moravel::useUtf8Vectors(chosen);
    return 0;
}
