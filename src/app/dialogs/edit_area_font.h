// The font of the edit area, as the user chose it (Edit menu, "字体").
#pragma once

#include <QFont>

namespace moravel::app {

class Workbench;

// The font saved in the user's settings, or the default face
// (editAreaFont) when none is saved or the saved one cannot be read.
QFont savedEditAreaFont();
// Draws the window's text in `font` and remembers it for the next start.
void applyEditAreaFont(Workbench& w, const QFont& font);

}  // namespace moravel::app
