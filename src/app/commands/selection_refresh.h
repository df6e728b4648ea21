// The selection refresh of the main window: the entries and buttons that
// depend on the selection and the clipboard, and the caret position in the
// status bar's message panel.
#pragma once

#include <QString>

namespace moravel::app {

class Workbench;

// "光标位置:<selStart>, 行:<line>/<lineCount>, 列:<column>", followed by
// ", 选定字数:<selected>" when something is selected.
QString caretStatusText(int selStart, int line, int lineCount, int column, int selected);

// Runs after every selection change and from refreshUndoState; does
// nothing while changes are not recorded (start-up, undo and redo replays).
void refreshSelection(Workbench& w);
// The entries and buttons part alone (cut, copy, delete, paste, select
// all), whatever the recording state: start-up ends with it so that they
// start as the selection and the clipboard say.
void refreshSelectionEntries(Workbench& w);

}  // namespace moravel::app
