// Toolbar buttons, in position order.
#include "menus/entries.h"
#include "menus/toolbar_table.h"

#include "layout/table_chars.h"

namespace moravel::app {

namespace {

using enum ToolKind;

// One row per Tool value, in the enum's order from New to HelpTopics, so toolbarButtons yields
// them by position. Separators and the Boxes holder click no entry (entry::None) and have no key.
// An empty themeIcon leaves the button to its glyph, and rows that name no flags keep flags at 0.
// All eleven table and alignment buttons, TableInsertColumn to AlignRight, start hidden.
constexpr ToolButtonDef kButtons[] = {
    {Tool::New, Button, "tbnew", u"新建文本文件 Ctrl + N", entry::New, "document-new", u"新"},
    {Tool::Open, Button, "tbopen", u"打开文本文件 Ctrl + O", entry::Open, "document-open", u"开"},
    {Tool::PreviousFile, Button, "tbopenf", u"打开上一文件 Ctrl+F7", entry::PreviousFile, "go-previous", u"前", kToolFolder},
    {Tool::NextFile, Button, "tbopenn", u"打开下一文件 Ctrl+F8", entry::NextFile, "go-next", u"后", kToolFolder},
    {Tool::Save, Button, "tbsave", u"保存或另存文本文件 Ctrl + S", entry::Save, "document-save", u"存",
     kToolDisableAfterClick},
    {Tool::Print, Button, "tbprint", u"打印文本文件 Ctrl + P", entry::Print, "document-print", u"印", kToolWide},
    {Tool::Separator1, Separator, "", u"", entry::None, "", u""},
    {Tool::Cut, Button, "tbcut", u"剪切选中字符串 Ctrl + X", entry::Cut, "edit-cut", u"剪", kToolWide},
    {Tool::Copy, Button, "tbcopy", u"复制选中字符串 Ctrl + C", entry::Copy, "edit-copy", u"复", kToolWide},
    {Tool::Paste, Button, "tbpaste", u"粘贴剪切板中的字符串 Ctrl + V", entry::Paste, "edit-paste", u"贴", kToolWide},
    {Tool::Delete, Button, "tbdel", u"删除选中字符串 Delete", entry::Delete, "edit-delete", u"删", kToolWide | kToolLockDisables},
    {Tool::Find, Button, "tbfind", u"查找替换字符串 Ctrl + F", entry::Find, "edit-find", u"找"},
    {Tool::OneKeyReflow, Button, "tbonekey", u"一键智能重排段落 F11", entry::OneKeyReflow, "", u"排"},
    {Tool::CombinedReflow, Button, "tbzhuhe", u"组合条件重排 F12", entry::CombinedReflow, "", u"组", kToolWide},
    {Tool::Undo, Button, "tbundo", u"撤销操作 Ctrl + Z", entry::Undo, "edit-undo", u"撤"},
    {Tool::Redo, Button, "tbredo", u"恢复操作 Ctrl + U", entry::Redo, "edit-redo", u"恢", kToolWide},
    {Tool::Separator2, Separator, "", u"", entry::None, "", u""},
    {Tool::Vertical, Button, "tbtxtsp", u"文本竖排 ctrl+H", entry::Vertical, "", u"竖"},
    {Tool::Horizontal, Button, "tbtxthp", u"竖排文本转普通横排文本", entry::Horizontal, "", u"横"},
    {Tool::PaperMode, Button, "tbgaozi", u"稿纸方式输出 Ctrl + G", entry::PaperMode, "", u"稿"},
    {Tool::LetterMode, Button, "tbwrite", u"信笺方式输出", entry::LetterMode, "", u"信"},
    {Tool::TextToTable, Button, "tbt2e", u"二唯文本转换为表格 Ctrl + W", entry::TextToTable, "", u"表"},
    {Tool::SwapLeftRight, Button, "tbleft", u"左右互换 Ctrl + Y", entry::SwapLeftRight, "", u"⇆"},
    {Tool::SwapUpDown, Button, "tbdown", u"上下行互换 Ctrl + I", entry::SwapUpDown, "", u"⇅"},
    {Tool::RowsToColumns, Button, "tbheng", u"单列文字转双列文字 Ctrl+E", entry::RowsToColumns, "", u"双", kToolLockDisables},
    {Tool::ColumnsToRows, Button, "tbshu", u"双列文字转单列文字 Ctrl+M", entry::ColumnsToRows, "", u"单"},
    {Tool::ToTraditional, Button, "tbfont", u"文字简体转繁体", entry::ToTraditional, "", u"繁"},
    {Tool::ToFullWidth, Button, "tbbig", u"半角转全角 Ctrl + J", entry::ToFullWidth, "", u"全", kToolKeptByLock},
    {Tool::Separator3, Separator, "", u"", entry::None, "", u""},
    {Tool::AutoTable, Button, "tbexcel", u"自动制表 CTRL + B", entry::AutoTable, "", u"制"},
    {Tool::TableInsertColumn, Button, "tbexcel1", u"插入一列表格 F5", entry::TableInsertColumn, "", u"插", kToolHidden},
    {Tool::TableDeleteColumn, Button, "tbexcel2", u"删除表列 f6", entry::TableDeleteColumn, "", u"删", kToolHidden},
    {Tool::TableWidenColumn, Button, "tbexcel3", u"扩大列宽 Ctrl+F5", entry::TableWidenColumn, "", u"扩", kToolHidden},
    {Tool::TableNarrowColumn, Button, "tbexcel4", u"缩小列宽 Ctrl+F6", entry::TableNarrowColumn, "", u"缩", kToolHidden},
    {Tool::TableAddRow, Button, "tbexcel5", u"插入一行 F7", entry::TableAddRow, "", u"行", kToolHidden},
    {Tool::TableMerge, Button, "tbexcel6", u"合并单元格 Shift+F7", entry::TableMerge, "", u"合", kToolHidden},
    {Tool::TableSplit, Button, "tbexcel7", u"拆分单元格 Shift+F8", entry::TableSplit, "", u"拆", kToolHidden},
    {Tool::TableSwapColumns, Button, "tbexcel8", u"表列互换 Shift+F12", entry::TableSwapColumns, "", u"换", kToolHidden},
    {Tool::AlignLeft, Button, "tbexcel9", u"单元格数据左对齐 Shift+F2", entry::AlignLeft, "format-justify-left", u"左", kToolHidden},
    {Tool::AlignCentre, Button, "tbexcel10", u"单元格数据居中对齐 Shift+F1", entry::AlignCentre, "format-justify-center", u"中",
     kToolHidden},
    {Tool::AlignRight, Button, "tbexcel11", u"单元格数据右对齐 Shift+F3", entry::AlignRight, "format-justify-right", u"右", kToolHidden},
    {Tool::Separator4, Separator, "", u"", entry::None, "", u""},
    {Tool::Boxes, ComboHolder, "", u"", entry::None, "", u""},
    {Tool::Separator5, Separator, "", u"", entry::None, "", u""},
    {Tool::HelpTopics, Button, "tbhelp", u"帮助主题 F1", entry::HelpTopics, "help-contents", u"?"},
};

// The choices of the row and column boxes, the texts 1 to 25; both boxes start at 20, which is one
// of them.
constexpr std::u16string_view kCounts[] = {u"1",  u"2",  u"3",  u"4",  u"5",  u"6",  u"7",  u"8",  u"9",
                                           u"10", u"11", u"12", u"13", u"14", u"15", u"16", u"17", u"18",
                                           u"19", u"20", u"21", u"22", u"23", u"24", u"25"};

// The line-style box lists the core's styles.
const ToolComboDef kCombos[] = {
    {"Cmbh", u"行数", u"20", kCounts},
    {"Cmbl", u"列数", u"20", kCounts},
    {"Combo1", u"边框线型", kLineStyleInitialText, kLineStyleEntries},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run and needs no copy.
std::span<const ToolButtonDef> toolbarButtons() { return kButtons; }

// Walks the table front to back and returns the address of the row for position; each Tool
// enumerator has exactly one row, so the match is unique.
const ToolButtonDef* findToolButton(Tool position)
{
    for (const ToolButtonDef& b : kButtons)
        if (b.position == position)
            return &b;
    // Reached only for a value that names no enumerator, such as Tool(0) or a number past 45 cast
    // to Tool.
    return nullptr;
}

// The three boxes in table order, Cmbh, Cmbl, Combo1, each with its tooltip, start text and choice
// list.
std::span<const ToolComboDef> toolbarCombos() { return kCombos; }

// Gives the boxes' left edges for the layout in use. The wide layout moves every box about 2400
// twips to the right, making room for the kToolWide buttons, and the folder buttons move them
// another 670.
ToolBoxPlaces toolBoxPlaces(bool wide, bool folderButtons)
{
    // folderButtons is not consulted here, as the kToolFolder buttons appear only in wide windows.
    if (!wide)
        return {6705, 7500, 8285};
    // E.g. Combo1 sits at 11350 with the folder buttons and 10680 without, 670 twips apart, as are
    // Cmbh (9770 and 9100) and Cmbl (10570 and 9900).
    return folderButtons ? ToolBoxPlaces{9770, 10570, 11350} : ToolBoxPlaces{9100, 9900, 10680};
}

}  // namespace moravel::app
