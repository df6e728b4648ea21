// Toolbar buttons, in position order.
#include "toolbar_table.h"

namespace moravel::app {

namespace {

using enum MenuArray;
using enum ToolKind;

// Each row gives position, kind, key, tooltip, the menu array and index of the entry the button
// runs, theme icon name, fallback glyph and flags. Positions run 1 to 45 without gaps, and
// buildToolbar adds the rows in this order. Separator and ComboHolder rows carry the placeholder
// entry index -1, and syncToolButton skips them because they are not Buttons. Every row after
// ComboHolder, including the help button, goes onto the separate box bar. The rows flagged
// kToolHidden start hidden.
constexpr ToolButtonDef kButtons[] = {
    {1, Button, "tbnew", u"新建文本文件 Ctrl + N", menufile, 0, "document-new", u"新"},
    {2, Button, "tbopen", u"打开文本文件 Ctrl + O", menufile, 1, "document-open", u"开"},
    {3, Button, "tbopenf", u"打开上一文件 Ctrl+F7", menufile, 7, "go-previous", u"前", kToolFolder},
    {4, Button, "tbopenn", u"打开下一文件 Ctrl+F8", menufile, 8, "go-next", u"后", kToolFolder},
    {5, Button, "tbsave", u"保存或另存文本文件 Ctrl + S", menufile, 2, "document-save", u"存",
     kToolDisableAfterClick},
    {6, Button, "tbprint", u"打印文本文件 Ctrl + P", menufile, 14, "document-print", u"印", kToolWide},
    {7, Separator, "", u"", menufile, -1, "", u""},
    {8, Button, "tbcut", u"剪切选中字符串 Ctrl + X", menuedit, 3, "edit-cut", u"剪", kToolWide},
    {9, Button, "tbcopy", u"复制选中字符串 Ctrl + C", menuedit, 4, "edit-copy", u"复", kToolWide},
    {10, Button, "tbpaste", u"粘贴剪切板中的字符串 Ctrl + V", menuedit, 5, "edit-paste", u"贴", kToolWide},
    {11, Button, "tbdel", u"删除选中字符串 Delete", menuedit, 7, "edit-delete", u"删", kToolWide},
    {12, Button, "tbfind", u"查找替换字符串 Ctrl + F", menuedit, 11, "edit-find", u"找"},
    {13, Button, "tbonekey", u"一键智能重排段落 F11", menuzhengli, 0, "", u"排"},
    {14, Button, "tbzhuhe", u"组合条件重排 F12", menuzhengli, 1, "", u"组", kToolWide},
    {15, Button, "tbundo", u"撤销操作 Ctrl + Z", menuedit, 0, "edit-undo", u"撤"},
    {16, Button, "tbredo", u"恢复操作 Ctrl + U", menuedit, 1, "edit-redo", u"恢", kToolWide},
    {17, Separator, "", u"", menufile, -1, "", u""},
    {18, Button, "tbtxtsp", u"文本竖排 ctrl+H", menuchange, 0, "", u"竖"},
    {19, Button, "tbtxthp", u"竖排文本转普通横排文本", menuchange, 1, "", u"横"},
    {20, Button, "tbgaozi", u"稿纸方式输出 Ctrl + G", menuchange, 2, "", u"稿"},
    {21, Button, "tbwrite", u"信笺方式输出", menuchange, 3, "", u"信"},
    {22, Button, "tbt2e", u"二唯文本转换为表格 Ctrl + W", menuchange, 4, "", u"表"},
    {23, Button, "tbleft", u"左右互换 Ctrl + Y", menuchange, 6, "", u"⇆"},
    {24, Button, "tbdown", u"上下行互换 Ctrl + I", menuchange, 7, "", u"⇅"},
    {25, Button, "tbheng", u"单列文字转双列文字 Ctrl+E", menuchange, 10, "", u"双"},
    {26, Button, "tbshu", u"双列文字转单列文字 Ctrl+M", menuchange, 11, "", u"单"},
    {27, Button, "tbfont", u"文字简体转繁体", menuchange, 13, "", u"繁"},
    {28, Button, "tbbig", u"半角转全角 Ctrl + J", menuchange, 16, "", u"全"},
    {29, Separator, "", u"", menufile, -1, "", u""},
    {30, Button, "tbexcel", u"自动制表 CTRL + B", menuexcel, 0, "", u"制"},
    {31, Button, "tbexcel1", u"插入一列表格 F5", menuexcel, 2, "", u"插", kToolHidden},
    {32, Button, "tbexcel2", u"删除表列 f6", menuexcel, 3, "", u"删", kToolHidden},
    {33, Button, "tbexcel3", u"扩大列宽 Ctrl+F5", menuexcel, 4, "", u"扩", kToolHidden},
    {34, Button, "tbexcel4", u"缩小列宽 Ctrl+F6", menuexcel, 5, "", u"缩", kToolHidden},
    {35, Button, "tbexcel5", u"插入一行 F7", menuexcel, 6, "", u"行", kToolHidden},
    {36, Button, "tbexcel6", u"合并单元格 Shift+F7", menuexcel, 10, "", u"合", kToolHidden},
    {37, Button, "tbexcel7", u"拆分单元格 Shift+F8", menuexcel, 11, "", u"拆", kToolHidden},
    {38, Button, "tbexcel8", u"表列互换 Shift+F12", menuexcel, 12, "", u"换", kToolHidden},
    {39, Button, "tbexcel9", u"单元格数据左对齐 Shift+F2", menudqfs, 1, "format-justify-left", u"左", kToolHidden},
    {40, Button, "tbexcel10", u"单元格数据居中对齐 Shift+F1", menudqfs, 0, "format-justify-center", u"中",
     kToolHidden},
    {41, Button, "tbexcel11", u"单元格数据右对齐 Shift+F3", menudqfs, 2, "format-justify-right", u"右", kToolHidden},
    {42, Separator, "", u"", menufile, -1, "", u""},
    {43, ComboHolder, "", u"", menufile, -1, "", u""},
    {44, Separator, "", u"", menufile, -1, "", u""},
    {45, Button, "tbhelp", u"帮助主题 F1", menuhelp, 0, "help-contents", u"?"},
};

// The fixed choices for the row-count and column-count boxes; both default to "20", which is in
// this list. The boxes are editable, and a typed value is used without being added here.
constexpr std::u16string_view kCounts[] = {u"1",  u"2",  u"3",  u"4",  u"5",  u"6",  u"7",  u"8",  u"9",
                                           u"10", u"11", u"12", u"13", u"14", u"15", u"16", u"17", u"18",
                                           u"19", u"20", u"21", u"22", u"23", u"24", u"25"};

// One string of box-drawing characters per border style, plus a final string of blanks; the
// line-style box's default text is the second entry.
constexpr std::u16string_view kLineStyles[] = {
    u"╭─┬╮││╰┴╯├┤┼", u"┏━┯┓┃│┗┷┛┠┨┼", u"╔═╤╗║│╚╧╝╟╢┼", u"┏━┳┓┃┃┗┻┛┣┫╋", u"╔═╦╗║║╚╩╝╠╣╬",
    u"             ",
};

// placeToolBoxes hands out its three box rectangles in this order (row count, column count, line
// style), so the order and the count of entries here must match that code.
constexpr ToolComboDef kCombos[] = {
    {"Cmbh", u"行数", u"20", kCounts},
    {"Cmbl", u"列数", u"20", kCounts},
    {"Combo1", u"边框线型", u"┏━┯┓┃│┗┷┛┠┨┼", kLineStyles},
};

}  // namespace

std::span<const ToolButtonDef> toolbarButtons() { return kButtons; }

// Linear scan over the table; positions are unique, so the first match is the only one. The
// pointer refers to the static table and stays valid for the whole run.
const ToolButtonDef* findToolButton(int position)
{
    for (const ToolButtonDef& b : kButtons)
        if (b.position == position)
            return &b;
    // Returned for a position outside 1 to 45; clickToolButton then does nothing.
    return nullptr;
}

std::span<const ToolComboDef> toolbarCombos() { return kCombos; }

}  // namespace moravel::app
