// Find and replace on random patterns and texts. The plain finder must
// agree with the simple search, repeat-until-gone with whole passes, and
// the regular-expression calls must end (limits, time budget) with matches
// inside the text, in order, and a Replace that agrees with Execute.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "edit/find_replace.h"
#include "edit/regex_search.h"

namespace {

using namespace moravel;

// Bytes to code units: a small alphabet so that matches happen, plus
// pattern syntax, CR LF, Chinese and lone surrogates.
const char16_t kUnits[] = u"aAbＡ \u3000\r\n\t.*+?()[]^$\\|{}-,0123sdwuvk<>$&`'中\xD800\xDC00";

std::u16string take(const std::uint8_t*& p, const std::uint8_t* end, std::size_t n)
{
    std::u16string s;
    for (; p < end && s.size() < n; ++p) {
        if (*p == 0xFF) {
            ++p;
            break;
        }
        s += kUnits[*p % (std::size(kUnits) - 1)];
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t flags = data[0];
    const std::uint8_t* p = data + 1;
    const std::uint8_t* end = data + size;
    const std::u16string pattern = take(p, end, 40);
    const std::u16string replacement = take(p, end, 20);
    const std::u16string text = take(p, end, 3000);
    const CompareMode mode = flags & 1 ? CompareMode::Exact : CompareMode::Text;

    // The plain search against the simple one.
    const TextFinder finder(pattern, mode);
    for (std::size_t from = 0; from <= text.size() + 1; from += 1 + text.size() / 16)
        if (finder.find(text, from) != findText(text, pattern, from, mode))
            __builtin_trap();
    const std::size_t found = findStep(text, pattern, FindDirection(flags % 3), flags >> 2, flags >> 3, mode);
    if (found > text.size() || (found > 0 && !equalText(std::u16string_view(text).substr(found - 1, pattern.size()),
                                                        pattern, mode)))
        __builtin_trap();

    // Repeat-until-gone against whole passes, on a short text.
    const std::u16string shortText = text.substr(0, 200);
    std::u16string fast = shortText, slow = shortText;
    const bool ok = replaceUntilGone(fast, pattern.substr(0, 3), replacement.substr(0, 4), mode);
    bool slowOk = true;
    const std::u16string what = pattern.substr(0, 3);
    for (std::size_t passes = 0; !what.empty() && containsText(slow, what, mode);) {
        slow = replaceAll(slow, what, replacement.substr(0, 4), mode);
        if (slow.size() > 2 * shortText.size() + 1000 || ++passes > shortText.size()) {
            slowOk = false;
            break;
        }
    }
    if (ok != slowOk || (ok && fast != slow))
        __builtin_trap();

    // Regular expressions.
    RegexOptions options;
    options.ignoreCase = flags & 2;
    options.global = flags & 4;
    options.multiline = flags & 8;
    options.budget = std::chrono::milliseconds(500);
    const RegexExecuteResult e = regexExecute(text, pattern, options);
    std::size_t last = 0;
    for (const RegexMatch& m : e.matches) {
        if (m.offset < last || m.offset > text.size() || m.length > text.size() - m.offset)
            __builtin_trap();
        last = m.length ? m.offset + m.length : m.offset + 1;
    }
    if (!options.global && e.matches.size() > 1)
        __builtin_trap();
    const RegexReplaceResult r = regexReplace(text, pattern, u"<>", options);
    if (r.status == RegexStatus::Ok && e.status == RegexStatus::Ok) {
        std::u16string expected;
        std::size_t done = 0;
        for (const RegexMatch& m : e.matches) {
            expected.append(text, done, m.offset - done);
            expected += u"<>";
            done = m.offset + m.length;
        }
        expected.append(text, done);
        if (r.text != expected)
            __builtin_trap();
    }
    if (e.status == RegexStatus::InvalidPattern && r.status != RegexStatus::InvalidPattern)
        __builtin_trap();
    regexReplace(text, pattern, replacement, options);
    return 0;
}
