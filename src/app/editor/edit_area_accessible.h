// The edit area as screen readers see it: Qt's accessible text interfaces
// over the edit area's own operations (offsets are its CR LF positions),
// and the text, caret and selection events they follow.
#pragma once

namespace moravel::app {

class EditArea;

// Registers the interface factory once, and sends `area`'s changes and
// caret moves to the accessibility layer while it is active.
void makeAccessible(EditArea& area);

}  // namespace moravel::app
