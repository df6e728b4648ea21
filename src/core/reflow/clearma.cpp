#include "reflow/replace_passes.h"
#include "reflow/tidy.h"

namespace moravel {

using namespace reflow;

std::u16string clearma(std::u16string_view text)
{
    std::u16string t(text);
    for (char16_t c = 33; c <= 127; ++c) {
        replaceIn(t, pair(c, u' '), u" ", CompareMode::Exact);
        replaceIn(t, pair(u' ', c), u" ", CompareMode::Exact);
    }
    return t;
}

}  // namespace moravel
