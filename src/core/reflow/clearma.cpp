#include "reflow/tidy.h"

namespace moravel {

namespace {

constexpr bool isJunk(char16_t c) { return c >= 33 && c <= 127; }

}  // namespace

// The 190 passes (for each code from 33 to 127: "c " to " ", then " c" to
// " ") never delete a space, so the text falls into segments between spaces
// that never merge, and a pass can only remove the last character of a
// segment followed by a space or the first of one preceded by a space. Each
// end is eaten in pass order: the character there goes at its own code's
// pass if that pass comes after the one that exposed it; pass (c, right) runs
// before (c, left), and a single pass never removes the character it has
// just exposed. The two ends are simulated event by event, so each segment
// costs its length plus what it loses.
std::u16string clearma(std::u16string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    constexpr int kNever = 1 << 30;
    std::size_t i = 0;
    while (i < n) {
        if (s[i] == u' ') {
            out.push_back(u' ');
            ++i;
            continue;
        }
        std::size_t e = s.find(u' ', i);
        if (e == std::u16string_view::npos)
            e = n;
        const bool leftExposed = i > 0;
        const bool rightExposed = e < n;
        std::size_t l = i, r = e;
        // Pass times: code c right is 2c, code c left is 2c + 1.
        int exposedRight = -1, exposedLeft = -1;
        while (l < r) {
            const int tr = rightExposed && isJunk(s[r - 1]) && 2 * s[r - 1] > exposedRight ? 2 * s[r - 1] : kNever;
            const int tl = leftExposed && isJunk(s[l]) && 2 * s[l] + 1 > exposedLeft ? 2 * s[l] + 1 : kNever;
            if (tr == kNever && tl == kNever)
                break;
            if (tr < tl) {
                --r;
                exposedRight = tr;
            } else {
                ++l;
                exposedLeft = tl;
            }
        }
        out.append(s.substr(l, r - l));
        i = e;
    }
    return out;
}

}  // namespace moravel
