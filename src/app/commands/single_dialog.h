// The window's dialogs are single: a command that opens one while it is open
// raises it instead. Each dialog is a feature of the window by its type
// (commands/workbench.h).
//
//   void showSymbolDialog(Workbench& w)
//   {
//       raiseOrShow<SymbolDialog>(w, [&w] { return new SymbolDialog(w); });
//   }
#pragma once

#include <QPoint>
#include <QScreen>
#include <QWidget>

#include "commands/workbench.h"

namespace moravel::app {

// The window's open dialog of type D, or nullptr. A closed dialog that still
// waits for its deletion does not count.
template <class D>
D* openDialogOf(const Workbench& w)
{
    D* dialog = w.feature<D>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Sizes a new dialog to its layout, centres it on its screen and shows it.
inline void showCentred(QWidget& dialog)
{
    dialog.adjustSize();
    if (const QScreen* s = dialog.screen())
        dialog.move(s->availableGeometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    dialog.show();
}

// Raises the window's open dialog of type D; otherwise makes one with
// `make` (which may return nullptr: nothing to show), records it as the
// window's, centres and shows it. Returns the dialog shown, if any.
template <class D, class Make>
D* raiseOrShow(Workbench& w, Make&& make)
{
    if (D* open = openDialogOf<D>(w)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    D* dialog = make();
    if (!dialog)
        return nullptr;
    w.setFeature(dialog);
    showCentred(*dialog);
    return dialog;
}

}  // namespace moravel::app
