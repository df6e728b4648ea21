// The main window's place between starts: its size, position and maximised
// state, kept in the user's settings. The program restores it before showing
// the window and saves it when the window has closed; windows made by tests
// keep the classic start size.
#pragma once

#include <QSize>

class QWidget;

namespace moravel::app {

// The size of a first start on a screen whose available area is `available`
// (logical pixels): 1400 x 1000 where that is at most 90% of the area, never
// less than 60% of it.
QSize firstStartSize(QSize available);

// Gives `window` the saved size, position and maximised state; with none
// saved (or a setting that is not a saved geometry), the first start's size,
// centred on its screen.
void restoreWindowGeometry(QWidget& window);

// Saves the window's size, position and maximised state.
void saveWindowGeometry(const QWidget& window);

}  // namespace moravel::app
