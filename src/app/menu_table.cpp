// The menus of the main window: captions, shortcuts, hint numbers and start
// states, in the order of the menu definition.
#include "menu_table.h"

#include <array>

namespace moravel::app {

namespace {

// Each row holds the entry id, the caption with "&" before its access key, the shortcut text
// (empty for none), the hint number, then flags and the popup it opens. Hint numbers run on across
// the whole bar, each menu's title taking the number just before its entries: File is 1, its
// entries 2 to 18, Edit 19. The folder-walking entries start hidden.
constexpr MenuEntry kFile[] = {
    {entry::New, u"新建(&N)", "Ctrl+N", 2},
    {entry::Open, u"打开(&O)...", "Ctrl+O", 3},
    {entry::Save, u"保存(&S)", "Ctrl+S", 4},
    {entry::SaveAs, u"另存为(&A)...", "", 5},
    {entry::SaveAsWebPage, u"另存为网页(&W)", "", 6},
    {entry::SendToTextEditor, u"发送到记事本(&J)", "", 7},
    {entry::FileSeparator1, u"", "", 8, kSeparator},
    {entry::PreviousFile, u"上一文件(&Q)", "Ctrl+F7", 9, kHidden},
    {entry::NextFile, u"下一文件(&B)", "Ctrl+F8", 10, kHidden},
    {entry::BatchTidy, u"批量整理(&Z)", "Ctrl+F11", 11, kHidden},
    {entry::FolderSeparator, u"", "", 12, kSeparator | kHidden},
    {entry::WordCount, u"字数统计(&T)...", "", 13},
    {entry::FileSeparator2, u"", "", 14, kSeparator},
    {entry::PrintSetup, u"打印设置(&U)", "Ctrl+D", 15},
    {entry::Print, u"打印(&P)", "Ctrl+P", 16},
    {entry::FileSeparator3, u"", "", 17, kSeparator},
    {entry::Exit, u"退出(&X)", "", 18},
};

// Undo and paste bind no keys of their own: Ctrl+Z and Ctrl+V reach the edit
// area; start-up adds the key names to their captions.
constexpr MenuEntry kEdit[] = {
    {entry::Undo, u"撤销(&U)", "", 20},
    {entry::Redo, u"恢复(&R)", "Ctrl+U", 21},
    {entry::EditSeparator1, u"", "", 22, kSeparator},
    {entry::Cut, u"剪切(&T)", "Ctrl+X", 23},
    {entry::Copy, u"复制(&C)", "Ctrl+C", 24},
    {entry::Paste, u"粘贴(&P)", "", 25},
    {entry::AutoPaste, u"自动粘贴(&V)", "", 26, kCheckable},
    {entry::Delete, u"删除(&L)", "Del", 27},
    {entry::SpecialDelete, u"特殊删除(&K)", "", 28, 0, Popup::SpecialDelete},
    {entry::Insert, u"插入(&I)", "", 35, 0, Popup::Insert},
    {entry::EditSeparator2, u"", "", 41, kSeparator},
    {entry::Find, u"查找(&F)...", "Ctrl+F", 42},
    {entry::SelectAll, u"全选(&A)", "Ctrl+A", 43},
    {entry::EditSeparator3, u"", "", 44, kSeparator},
    {entry::WordWrap, u"自动换行(&H)", "", 45, kCheckable | kChecked},
    {entry::EditFont, u"字体(&O)...", "", kFirstAddedHint},
};

// Continues the numbering from its opener: Special delete is 28 in the Edit menu, so its six
// entries take 29 to 34 and Insert in Edit resumes at 35.
constexpr MenuEntry kSpecialDelete[] = {
    {entry::DeleteAllOfChar, u"所有同类字符(&A)", "", 29},
    {entry::DeleteBeforeCaret, u"光标前内容(&U)", "", 30},
    {entry::DeleteAfterCaret, u"光标后内容(&D)", "", 31},
    {entry::DeleteSelectedLineBreaks, u"选定块中的回车换行符(&E)", "", 32},
    {entry::DeleteLineHeads, u"每行前N个字符(&L)", "", 33},
    {entry::DeleteLineTails, u"每行后N个字符(&R)", "", 34},
};

// The date captions are replaced at start-up by the texts they insert.
constexpr MenuEntry kInsert[] = {
    {entry::InsertSymbol, u"特殊符号(&H)...", "", 36},
    {entry::InsertLineAffixes, u"行首行尾字符串(&W)...", "", 37},
    {entry::InsertSeparator, u"", "", 38, kSeparator},
    {entry::ChineseDate, u"中文日期(&C)", "", 39},
    {entry::EnglishDate, u"英文日期(&E)", "", 40},
};

// Tidy's title holds 46 and its entries 47 to 61, the separator included.
constexpr MenuEntry kTidy[] = {
    {entry::OneKeyReflow, u"一键智能重排(&Y)", "F11", 47},
    {entry::CombinedReflow, u"组合条件重排(&Z)", "F12", 48},
    {entry::TidySeparator, u"", "", 49, kSeparator},
    {entry::TidyDigitLineStarts, u"带数字行首视为段首(&D)", "", 50},
    {entry::TidyJoinLines, u"删除非段落换行(&F)", "", 51},
    {entry::TidyLeadingSpaces, u"删除段首空格(&S)", "", 52},
    {entry::TidyTrailingSpaces, u"删除段尾空格(&E)", "", 53},
    {entry::TidyInnerSpaces, u"删除段内空格(&N)", "", 54},
    {entry::TidyRepeatedLines, u"删除连续重复行(&C)", "", 55},
    {entry::TidyBlankLines, u"删除多余空行(&L)", "", 56},
    {entry::TidyAddBlankLines, u"增加段后空行(&K)", "", 57},
    {entry::TidyIndent, u"增加段首空格(&P)", "", 58},
    {entry::TidyPunctuation, u"标点修正(&H)", "", 59},
    {entry::TidyFullWidthPunctuation, u"半角标点符号转全角标点符号(&J)", "", 60},
    {entry::TidyClearJunk, u"清除网页干扰码(半角乱码)(&M)", "", 61},
};

// Conversion scope at 81 is followed by its five submenu entries, 82 to 86, so the separator after
// it takes 87. The last two rows use the numbers after EditFont's kFirstAddedHint, beyond the run
// of the others.
constexpr MenuEntry kConversion[] = {
    {entry::Vertical, u"横文竖排(&H)", "Ctrl+H", 63},
    {entry::Horizontal, u"竖文横排(&S)", "", 64},
    {entry::PaperMode, u"稿纸模式(&G)", "Ctrl+G", 65},
    {entry::LetterMode, u"信笺模式(&X)", "", 66},
    {entry::TextToTable, u"文本到表格(&W)...", "Ctrl+W", 67},
    {entry::ConversionSeparator1, u"", "", 68, kSeparator},
    {entry::SwapLeftRight, u"左右互换(&Y)", "Ctrl+Y", 69},
    {entry::SwapUpDown, u"上下互换(&I)", "Ctrl+I", 70},
    {entry::SortLines, u"排序并过滤重复(&T)", "", 71},
    {entry::ConversionSeparator2, u"", "", 72, kSeparator},
    {entry::RowsToColumns, u"行块转列块(&K)", "Ctrl+E", 73},
    {entry::ColumnsToRows, u"列块转行块(&L)...", "Ctrl+M", 74},
    {entry::ConversionSeparator3, u"", "", 75, kSeparator},
    {entry::ToTraditional, u"简体转繁体(&J)", "", 76},
    {entry::ToSimplified, u"繁体转简体(&F)", "", 77},
    {entry::ConversionSeparator4, u"", "", 78, kSeparator},
    {entry::ToFullWidth, u"半角转全角(&B)", "Ctrl+J", 79},
    {entry::ToHalfWidth, u"全角转半角(&Q)", "", 80},
    {entry::ConversionScope, u"转换内容(&C)", "", 81, 0, Popup::ConversionScope},
    {entry::ConversionSeparator5, u"", "", 87, kSeparator},
    {entry::PictureToText, u"图片转字符画(&P)", "", 88},
    {entry::ConversionSeparator6, u"", "", kFirstAddedHint + 1, kSeparator},
    {entry::PhraseConversion, u"按词组转换", "", kFirstAddedHint + 2, kCheckable},
};

// Clicking one of these only flips its tick; the half/full-width
// conversion reads the ticks.
constexpr MenuEntry kConversionScope[] = {
    {entry::ScopePunctuation, u"标点符号(&B)", "", 82, kCheckable | kChecked},
    {entry::ScopeDigits, u"阿拉伯数字(&S)", "", 83, kCheckable},
    {entry::ScopeLowerCase, u"小写英文字母(&X)", "", 84, kCheckable},
    {entry::ScopeUpperCase, u"大写英文字母(D)", "", 85, kCheckable},
    {entry::ScopeQuotes, u"中英文引号(Y)", "", 86, kCheckable},
};

// The Alignment opener at 103 leaves 104 to 106 to its submenu; the separator after it resumes at
// 107.
constexpr MenuEntry kTable[] = {
    {entry::AutoTable, u"自动制表(&E)...", "Ctrl+B", 90},
    {entry::TableSeparator1, u"", "", 91, kSeparator},
    {entry::TableInsertColumn, u"插入一列(&A)", "F5", 92},
    {entry::TableDeleteColumn, u"删除表列(&D)", "F6", 93},
    {entry::TableWidenColumn, u"扩大列宽(&B)", "Ctrl+F5", 94},
    {entry::TableNarrowColumn, u"缩小列宽(&S)", "Ctrl+F6", 95},
    {entry::TableAddRow, u"增加一行(&Z)", "F7", 96},
    {entry::TableRemoveRows, u"减少一行(&J)", "F8", 97},
    {entry::TableEraseHorizontal, u"擦除横线(&C)", "Shift+F5", 98},
    {entry::TableEraseVertical, u"擦除竖线(&V)", "Shift+F6", 99},
    {entry::TableMerge, u"合并表格(&H)", "Shift+F7", 100},
    {entry::TableSplit, u"拆分表格(&F)", "Shift+F8", 101},
    {entry::TableSwapColumns, u"表列互换(&X)", "Shift+F12", 102},
    {entry::TableAlignment, u"数据对齐方式(&M)", "", 103, 0, Popup::Alignment},
    {entry::TableSeparator2, u"", "", 107, kSeparator},
    {entry::TableLineLock, u"锁定表线(&L)", "Shift+F4", 108, kCheckable},
};

// Each alignment entry binds a Shift+F key; the table menu's Shift+F4 lock uses the key just
// before them.
constexpr MenuEntry kAlignment[] = {
    {entry::AlignCentre, u"居中对齐(&M)", "Shift+F1", 104},
    {entry::AlignLeft, u"靠左对齐(&L)", "Shift+F2", 105},
    {entry::AlignRight, u"靠右对齐(&R)", "Shift+F3", 106},
};

// Entry 6 is a hidden entry without a caption: it only holds its number.
constexpr MenuEntry kHelp[] = {
    {entry::HelpTopics, u"帮助主题(&H)...", "F1", 110},
    {entry::MenuHints, u"显示菜单提示(&T)", "", 111, kCheckable},
    {entry::HelpSeparator1, u"", "", 112, kSeparator},
    {entry::Website, u"打开软件网站(&W)", "", 113},
    {entry::Forum, u"打开软件论坛(&B)", "", 114},
    {entry::MailAuthor, u"写信给作者(&M)", "", 115},
    {entry::HelpPlaceHolder, u"", "", 116, kHidden},
    {entry::HelpSeparator2, u"", "", 117, kSeparator},
    {entry::About, u"关于(&A)...", "", 118},
};

// The Edit menu's caption is not fixed elsewhere; "编辑(&E)" is this
// program's choice.
constexpr PopupDef kPopups[] = {
    {Popup::File, u"文件(&F)", "mnufile", 1, kFile},
    {Popup::Edit, u"编辑(&E)", "mnuedit", 19, kEdit},
    {Popup::Tidy, u"整理(&L)", "mnuzhengli", 46, kTidy},
    {Popup::Conversion, u"转换", "mnuchange", 62, kConversion},
    {Popup::Table, u"表格(&G)", "mnuexcel", 89, kTable},
    {Popup::Help, u"帮助(&H)", "mnuhelp", 109, kHelp},
    {Popup::SpecialDelete, u"特殊删除(&K)", "mnudel", 0, kSpecialDelete},
    {Popup::Insert, u"插入(&I)", "mnuinsert", 0, kInsert},
    {Popup::ConversionScope, u"转换内容(&C)", "mnuqbj", 0, kConversionScope},
    {Popup::Alignment, u"数据对齐方式(&M)", "mnudqfs", 0, kAlignment},
};
// The first six rows of kPopups are the bar's menus in bar order, so this count must match them;
// the submenus after them carry hint number 0 because their opening entry already holds the
// number.
constexpr std::size_t kBarMenus = 6;

}  // namespace

// Only the bar's menus: walkers such as MenuHints reach the submenus by following each entry's
// opens field.
std::span<const PopupDef> menuBar() { return std::span<const PopupDef>(kPopups, kBarMenus); }

// Linear search over every popup, bar and submenu; an id that no row has yields the File menu's
// definition, so callers always get a reference and never a null.
const PopupDef& popupDef(Popup id)
{
    for (const PopupDef& p : kPopups)
        if (p.id == id)
            return p;
    return kPopups[0];
}

// Searches all popups, submenus included; returns nullptr when no row has the id. The pointer is
// into a static constexpr table, so it stays valid for the program's whole run.
const MenuEntry* findMenuEntry(EntryId id)
{
    for (const PopupDef& p : kPopups)
        for (const MenuEntry& e : p.entries)
            if (e.id == id)
                return &e;
    return nullptr;
}

std::string_view menuArrayName(MenuArray array)
{
    // Indexed by the MenuArray enumerator's value, so this order must follow the enumeration's
    // order; kMenuArrayCount sizes the array, which holds eleven names.
    static constexpr std::array<std::string_view, kMenuArrayCount> names = {
        "menufile", "menuedit",  "menudel",   "menuinsert", "menudate", "menuzhengli",
        "menuchange", "menuqbj", "menuexcel", "menudqfs",   "menuhelp"};
    // The enumerator is cast to its position: the first enumerator gives "menufile", the last
    // "menuhelp".
    return names[static_cast<std::size_t>(array)];
}

}  // namespace moravel::app
