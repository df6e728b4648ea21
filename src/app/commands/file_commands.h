// File commands other modules reuse.
#pragma once

namespace moravel::app {

class Workbench;

// New: the save prompt, then an empty untitled GBK text. False when the
// prompt was cancelled or the save it asked for did not happen (the text
// stays).
bool newText(Workbench& w);

// Save As: asks for a name (suggesting the current file, the selection or the
// first line) and writes the text there. False when cancelled or failed.
bool saveAs(Workbench& w);

// Batch tidy of every file of the folder list, after a confirmation.
void batchTidy(Workbench& w);

}  // namespace moravel::app
