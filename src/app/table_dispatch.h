// The shared steps of the Table menu's dispatcher, for every module whose
// commands act on a selected table.
#pragma once

#include "table/table_menu.h"

namespace moravel::app {

class MainWindow;

// True while the auto-paste monitor runs (the tick of Edit entry 6).
bool autoPasteOn(const MainWindow& w);

// The clipboard backup: when the clipboard holds no text, auto paste is off
// and the selection is not empty, the selected text goes on the clipboard.
void tableClipboardStep(MainWindow& w);

// Writes a planned edit into the edit area: the range is replaced by the
// replacement (skipped when it would change nothing), then the result is
// selected or the caret put where the plan says.
void applyTableEdit(MainWindow& w, const TableEdit& edit);

// Runs a Table-menu text command (indexes 2 to 11) on the edit area.
void runTableTextCommand(MainWindow& w, int index);

}  // namespace moravel::app
