// The toolbar as data: every position, its key, tooltip and the menu entry
// whose click it performs.
#pragma once

#include <span>
#include <string_view>

#include "menus/menu_table.h"
#include "menus/entry_id.h"

namespace moravel::app {

// Toolbar positions by name, in position order from 1.
enum class Tool {
    New = 1,
    Open,
    PreviousFile,
    NextFile,
    Save,
    Print,
    Separator1,
    Cut,
    Copy,
    Paste,
    Delete,
    Find,
    OneKeyReflow,
    CombinedReflow,
    Undo,
    Redo,
    Separator2,
    Vertical,
    Horizontal,
    PaperMode,
    LetterMode,
    TextToTable,
    SwapLeftRight,
    SwapUpDown,
    RowsToColumns,
    ColumnsToRows,
    ToTraditional,
    ToFullWidth,
    Separator3,
    AutoTable,
    TableInsertColumn,
    TableDeleteColumn,
    TableWidenColumn,
    TableNarrowColumn,
    TableAddRow,
    TableMerge,
    TableSplit,
    TableSwapColumns,
    AlignLeft,
    AlignCentre,
    AlignRight,
    Separator4,
    Boxes,
    Separator5,
    HelpTopics,
};

enum class ToolKind { Button, Separator, ComboHolder };

enum ToolFlag : unsigned {
    kToolHidden = 1u << 0,            // hidden at start (the table buttons, shown while the lines are locked)
    kToolDisableAfterClick = 1u << 1, // the save button: enabled by a change, disabled by its click
    kToolWide = 1u << 2,              // shown only in a window wider than 12645 twips
    kToolFolder = 1u << 3,            // shown only when wide and the folder commands are active
    kToolLockDisables = 1u << 4,      // disabled while the table lines are locked
    kToolKeptByLock = 1u << 5,        // runs its entry while the lock hides that entry
};

// A button follows the enabled and visible state of the entry it clicks,
// except where a flag gives it a rule of its own: kToolHidden (visibility),
// kToolDisableAfterClick (enabled state), kToolKeptByLock (both).
struct ToolButtonDef {
    Tool position;
    ToolKind kind;
    std::string_view key;
    std::u16string_view tooltip;
    EntryId entry;  // the entry whose click the button performs
    std::string_view themeIcon;  // freedesktop icon name of a standard action, "" for our own drawing
    std::u16string_view glyph;   // the button's short text, shown only where it has no icon
    unsigned flags = 0;
};

std::span<const ToolButtonDef> toolbarButtons();
const ToolButtonDef* findToolButton(Tool position);

// The window widths (outer, in twips) above which the wide layout is used.
inline constexpr int kWideToolbarTwips = 12645;

// Button and icon sizes (twips): 21 x 21 pixels with 16-pixel icons at 96
// dpi, small enough that the buttons of each layout end before the boxes.
inline constexpr int kToolButtonTwips = 315;
inline constexpr int kToolIconTwips = 240;
// Width of the line-style box Combo1 (the number boxes reach to the next
// box); with the help button it fits the row of a window of 13000 twips.
inline constexpr int kLineStyleBoxTwips = 1500;

// Left edges of Cmbh, Cmbl and Combo1, in twips from the toolbar's left:
// narrow windows, wide ones, and wide ones while the folder buttons show.
struct ToolBoxPlaces {
    int cmbh;
    int cmbl;
    int combo1;
};
ToolBoxPlaces toolBoxPlaces(bool wide, bool folderButtons);

struct ToolComboDef {
    std::string_view name;  // Cmbh, Cmbl, Combo1
    std::u16string_view tooltip;
    std::u16string_view text;  // shown at start
    std::span<const std::u16string_view> items;
};

// The three boxes that sit on the toolbar at positions 42 to 44.
std::span<const ToolComboDef> toolbarCombos();

}  // namespace moravel::app
