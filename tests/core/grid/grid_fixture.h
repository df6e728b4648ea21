// A text in a store with its line index at a wrap width (0: no wrapping),
// for the tests of what is computed over the grid.
#pragma once

#include <string>

#include "grid/line_index.h"
#include "grid/text_store.h"

namespace moravel::testing {

struct Grid {
    TextStore store;
    LineIndex index;
    explicit Grid(const std::u16string& text, int wrap = 0)
    {
        store.assign(text);
        index.setWrap(store, wrap);
        index.reset(store);
    }
};

}  // namespace moravel::testing
