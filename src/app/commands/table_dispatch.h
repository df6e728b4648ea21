// The shared steps of the Table menu's dispatcher, for every module whose
// commands act on a selected table.
#pragma once


namespace moravel::app {

class Workbench;

// The clipboard backup: when the clipboard holds no text, auto paste is off
// and the selection is not empty, the selected text goes on the clipboard.
void tableClipboardStep(Workbench& w);

}  // namespace moravel::app
