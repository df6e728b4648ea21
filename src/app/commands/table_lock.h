// The table-line lock and the line-style box of the toolbar.
#pragma once

namespace moravel::app {

class Workbench;

// Inverts `tableLineLock` and rearranges the window for the new state: the
// commands that would upset column alignment are hidden or disabled while
// the lines are locked, and the toolbar trades the three boxes for the table
// buttons. The tick of Table entry 15 and status-bar panel 3 show the state.
void toggleTableLineLock(Workbench& w);

// Loads the text of the line-style box `Combo1` into `tableChars`.
void loadLineStyleFromBox(Workbench& w);

// Makes `Combo1` load its style whenever it loses the keyboard focus.
void watchLineStyleBox(Workbench& w);

}  // namespace moravel::app
