// The window style of the program's fixed-size dialogs: a title bar with a
// close button and nothing else (no minimise or maximise button under any
// window manager), and a size fixed by the dialog's layout.
#pragma once

#include <QDialog>
#include <QLayout>

namespace moravel::app {

inline Qt::WindowFlags fixedDialogFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

inline void makeFixedDialog(QDialog& dialog)
{
    dialog.setWindowFlags(fixedDialogFlags());
    // Some dialogs (QInputDialog) build their layout only when first asked
    // for their size.
    (void)dialog.sizeHint();
    if (QLayout* layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace moravel::app
