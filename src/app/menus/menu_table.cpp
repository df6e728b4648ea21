// The menus of the main window: captions, shortcuts, hint texts and start
// states, in the order of the menu definition. The hint numbers follow from
// that order (hintNumber below).
#include "menus/entries.h"
#include "menus/menu_table.h"

#include <array>
#include <map>

namespace moravel::app {

namespace {

// Each row gives the name, the caption with its & access key, the shortcut in portable text (""
// for none), the hint text, then flags and the submenu it opens. Row order is display order and
// fixes the hint numbers: inserting a plain row shifts every later original number, so a new row
// takes kAdded. The four folder rows start hidden.
constexpr MenuEntry kFile[] = {
    {entry::New, u"新建(&N)", "Ctrl+N", u"清空文本框准备新建文件"},
    {entry::Open, u"打开(&O)...", "Ctrl+O", u"打开文本文件，你可以双击空白编辑框打开此对话框，也可从资源管理器拖动文本文本到状态栏快速打开"},
    {entry::Save, u"保存(&S)", "Ctrl+S", u"保存被修改过的文本文件"},
    {entry::SaveAs, u"另存为(&A)...", "", u"保存新文件或将被修改过的文件另存为其它名称的文件"},
    {entry::SaveAsWebPage, u"另存为网页(&W)", "", u"将当前文件转换为HTM网页文件进行保存"},
    {entry::SendToTextEditor, u"发送到记事本(&J)", "", u"发送当前主编辑窗口的文本到记事本"},
    {entry::FileSeparator1, u"", "", u"", kSeparator},
    {entry::PreviousFile, u"上一文件(&Q)", "Ctrl+F7", u"打开当前目录中的上一个文本文件", kHidden},
    {entry::NextFile, u"下一文件(&B)", "Ctrl+F8", u"打开当前目录中的下一个文本文件", kHidden},
    {entry::BatchTidy, u"批量整理(&Z)", "Ctrl+F11", u"批量整理当前目录中的所有文本文件", kHidden},
    {entry::FolderSeparator, u"", "", u"", kSeparator | kHidden},
    {entry::WordCount, u"字数统计(&T)...", "", u"统计当前编辑区中选定的或全文的中英文字数"},
    {entry::FileSeparator2, u"", "", u"", kSeparator},
    {entry::PrintSetup, u"打印设置(&U)", "Ctrl+D", u"打印设置"},
    {entry::Print, u"打印(&P)", "Ctrl+P", u"打印当前编辑区中的选定文字或全文"},
    {entry::FileSeparator3, u"", "", u"", kSeparator},
    {entry::Exit, u"退出(&X)", "", u"退出本软件"},
};

// Undo and paste bind no keys of their own: Ctrl+Z and Ctrl+V reach the edit
// area; start-up adds the key names to their captions.
constexpr MenuEntry kEdit[] = {
    {entry::Undo, u"撤销(&U)", "", u"撤销当前编辑区的最后一次操作"},
    {entry::Redo, u"恢复(&R)", "Ctrl+U", u"恢复当前编辑区的最后一次操作"},
    {entry::EditSeparator1, u"", "", u"", kSeparator},
    {entry::Cut, u"剪切(&T)", "Ctrl+X", u"剪切编辑区中的选定文字"},
    {entry::Copy, u"复制(&C)", "Ctrl+C", u"复制编辑区中的选定文字"},
    {entry::Paste, u"粘贴(&P)", "", u"粘贴文字到编辑区中指定位置处"},
    {entry::AutoPaste, u"自动粘贴(&V)", "", u"监视剪贴板中的文字并自动粘贴到编辑区后,如果是粘贴的是规则的二维WORD表或EXCEL表，将自动转换为文本表格", kCheckable},
    {entry::Delete, u"删除(&L)", "Del", u"删除当前编辑区中的选定文字文字"},
    {entry::SpecialDelete, u"特殊删除(&K)", "", u"", 0, Popup::SpecialDelete},
    {entry::Insert, u"插入(&I)", "", u"", 0, Popup::Insert},
    {entry::EditSeparator2, u"", "", u"", kSeparator},
    {entry::Find, u"查找(&F)...", "Ctrl+F", u"查找替换指定字符，支持正则表达式等"},
    {entry::SelectAll, u"全选(&A)", "Ctrl+A", u"全选文字"},
    {entry::EditSeparator3, u"", "", u"", kSeparator},
    {entry::WordWrap, u"自动换行(&H)", "", u"选择是否让文本框中的文本自动换行", kCheckable | kChecked},
    {entry::EditFont, u"字体(&O)...", "", u"选择编辑区显示文字的字体和字号", kAdded},
};

// Numbered right after the Edit row that opens it: Special delete is 28, its rows 29 to 34, then
// Insert 35.
constexpr MenuEntry kSpecialDelete[] = {
    {entry::DeleteAllOfChar, u"所有同类字符(&A)", "", u"删除当前编辑区中所有和选定文字串相同的字符或输入的每一个字符"},
    {entry::DeleteBeforeCaret, u"光标前内容(&U)", "", u"删除光标前所有内容"},
    {entry::DeleteAfterCaret, u"光标后内容(&D)", "", u"删除光标后所有内容"},
    {entry::DeleteSelectedLineBreaks, u"选定块中的回车换行符(&E)", "", u"删除当前选定文本块中的回车换行符"},
    {entry::DeleteLineHeads, u"每行前N个字符(&L)", "", u"删除每行左侧N个字符"},
    {entry::DeleteLineTails, u"每行后N个字符(&R)", "", u"删除每行右侧N个字符"},
};

// The date captions are replaced at start-up by the texts they insert.
constexpr MenuEntry kInsert[] = {
    {entry::InsertSymbol, u"特殊符号(&H)...", "", u"制表符等特殊符号"},
    {entry::InsertLineAffixes, u"行首行尾字符串(&W)...", "", u"在选定文字的行首和行尾插入指定的字符串"},
    {entry::InsertSeparator, u"", "", u"", kSeparator},
    {entry::ChineseDate, u"中文日期(&C)", "", u"中文日期"},
    {entry::EnglishDate, u"英文日期(&E)", "", u"英文日期"},
};

// The Tidy title takes hint 46, the first number after Edit's rows, and its rows take 47 to 61.
constexpr MenuEntry kTidy[] = {
    {entry::OneKeyReflow, u"一键智能重排(&Y)", "F11", u"将文字按段首空格、段间空行为标志进行智能排版"},
    {entry::CombinedReflow, u"组合条件重排(&Z)", "F12", u"任意组合各种排版要求对文字进行段落重排"},
    {entry::TidySeparator, u"", "", u"", kSeparator},
    {entry::TidyDigitLineStarts, u"带数字行首视为段首(&D)", "", u"将所有以中英文带头的行设为段首"},
    {entry::TidyJoinLines, u"删除非段落换行(&F)", "", u"删除所有非段落换行"},
    {entry::TidyLeadingSpaces, u"删除段首空格(&S)", "", u"删除行首空格"},
    {entry::TidyTrailingSpaces, u"删除段尾空格(&E)", "", u"删除行尾空格"},
    {entry::TidyInnerSpaces, u"删除段内空格(&N)", "", u"删除段内空格"},
    {entry::TidyRepeatedLines, u"删除连续重复行(&C)", "", u"删除连续重复行"},
    {entry::TidyBlankLines, u"删除多余空行(&L)", "", u"删除多余空行"},
    {entry::TidyAddBlankLines, u"增加段后空行(&K)", "", u"段间自动留一空行"},
    {entry::TidyIndent, u"增加段首空格(&P)", "", u"段首自动加两空格"},
    {entry::TidyPunctuation, u"标点修正(&H)", "", u"标点修正，可去除多余句号、逗号等，将超过6个的连续句号修正为省略号"},
    {entry::TidyFullWidthPunctuation, u"半角标点符号转全角标点符号(&J)", "", u"半角标点符号转全角标点符号"},
    {entry::TidyClearJunk, u"清除网页干扰码(半角乱码)(&M)", "", u"清除网页干扰码，此功能目前尚不完善，建议只对选定段中的乱码进行修正"},
};

// The last two rows are added: EditFont took 119 earlier in the walk, so these take 120 and 121,
// while the scope submenu fills 82 to 86 right after its opening row at 81.
constexpr MenuEntry kConversion[] = {
    {entry::Vertical, u"横文竖排(&H)", "Ctrl+H", u"将标准格式的文字按古文从右至左、从上至下的书写格式进行排版"},
    {entry::Horizontal, u"竖文横排(&S)", "", u"将按竖排的文字进行恢复，使其还原到标准格式"},
    {entry::PaperMode, u"稿纸模式(&G)", "Ctrl+G", u"将文字转化为稿纸格式输出，注意这是全文操作"},
    {entry::LetterMode, u"信笺模式(&X)", "", u"将文字转化为信笺样式输出，注意这是全文操作"},
    {entry::TextToTable, u"文本到表格(&W)...", "Ctrl+W", u"将二唯无边框文本转化为一个二唯表格，如果粘贴的文本是WORD或EXCEL表格，请使用自动粘贴功能"},
    {entry::ConversionSeparator1, u"", "", u"", kSeparator},
    {entry::SwapLeftRight, u"左右互换(&Y)", "Ctrl+Y", u"将选定文字段的每一行的文字的顺序左右对调"},
    {entry::SwapUpDown, u"上下互换(&I)", "Ctrl+I", u"将选定文字段的上行换到下行，下行换到上行"},
    {entry::SortLines, u"排序并过滤重复(&T)", "", u"对选定的文字排序并过滤重复"},
    {entry::ConversionSeparator2, u"", "", u"", kSeparator},
    {entry::RowsToColumns, u"行块转列块(&K)", "Ctrl+E", u"将原本上下排列的两个文本块转换左右并列格式"},
    {entry::ColumnsToRows, u"列块转行块(&L)...", "Ctrl+M", u"将原本左右并列的两个文本块转换为上下排列"},
    {entry::ConversionSeparator3, u"", "", u"", kSeparator},
    {entry::ToTraditional, u"简体转繁体(&J)", "", u"将文字由简体转为繁体"},
    {entry::ToSimplified, u"繁体转简体(&F)", "", u"将文字由繁体转为简体"},
    {entry::ConversionSeparator4, u"", "", u"", kSeparator},
    {entry::ToFullWidth, u"半角转全角(&B)", "Ctrl+J", u"将文字由半角转为全角"},
    {entry::ToHalfWidth, u"全角转半角(&Q)", "", u"将文字由全角转为半角"},
    {entry::ConversionScope, u"转换内容(&C)", "", u"设置全半角转换的相关内容", 0, Popup::ConversionScope},
    {entry::ConversionSeparator5, u"", "", u"", kSeparator},
    {entry::PictureToText, u"图片转字符画(&P)", "", u"将图片转换为字符画"},
    {entry::ConversionSeparator6, u"", "", u"", kSeparator | kAdded},
    {entry::PhraseConversion, u"按词组转换", "", u"简繁转换时按词组选字（如“头发”转为“頭髮”，“公里”不变），不选时逐字转换", kCheckable | kAdded},
};

// Clicking one of these only flips its tick; the half/full-width
// conversion reads the ticks.
constexpr MenuEntry kConversionScope[] = {
    {entry::ScopePunctuation, u"标点符号(&B)", "", u"全半角转换时包含标点符号", kCheckable | kChecked},
    {entry::ScopeDigits, u"阿拉伯数字(&S)", "", u"全半角转换时包含阿拉伯数字", kCheckable},
    {entry::ScopeLowerCase, u"小写英文字母(&X)", "", u"全半角转换时包含小写英文字母", kCheckable},
    {entry::ScopeUpperCase, u"大写英文字母(D)", "", u"全半角转换时包含大写英文字母", kCheckable},
    {entry::ScopeQuotes, u"中英文引号(Y)", "", u"全半角转换时包含中英文引号", kCheckable},
};

// TableAlignment is 103 and its submenu takes 104 to 106, so TableSeparator2 takes 107 and
// TableLineLock 108.
constexpr MenuEntry kTable[] = {
    {entry::AutoTable, u"自动制表(&E)...", "Ctrl+B", u"由用户选定表格行列数，程序自动制表"},
    {entry::TableSeparator1, u"", "", u"", kSeparator},
    {entry::TableInsertColumn, u"插入一列(&A)", "F5", u"在当前列处插入一新列，请从顶行欲插入处开始选，直到底行对应位置，然后再执行"},
    {entry::TableDeleteColumn, u"删除表列(&D)", "F6", u"将当前选定列删除，请从当前列左上角交点处开始选择，直到该列底行右下角交点处再执行，可选择多列"},
    {entry::TableWidenColumn, u"扩大列宽(&B)", "Ctrl+F5", u"扩大当前列列宽，请从顶行欲扩大列处开始选择，直到底行对应位置后再执行"},
    {entry::TableNarrowColumn, u"缩小列宽(&S)", "Ctrl+F6", u"缩小当前列列宽，请从顶行欲缩小列处开始选择，直到底行对应位置后再执行"},
    {entry::TableAddRow, u"增加一行(&Z)", "F7", u"增加一行，请先从左至右完整选定一行表线后再执行，注意只要选择表格上下两行的分割线即可"},
    {entry::TableRemoveRows, u"减少一行(&J)", "F8", u"减少一行，请先从左至右完整选定一行或多行后再执行本操作"},
    {entry::TableEraseHorizontal, u"擦除横线(&C)", "Shift+F5", u"擦除指定位置处的横线，请先选定左右两个交点处后再执行"},
    {entry::TableEraseVertical, u"擦除竖线(&V)", "Shift+F6", u"擦除指定位置处的竖线，请先选定竖线上下两个交点处后再执行"},
    {entry::TableMerge, u"合并表格(&H)", "Shift+F7", u"合并指定的多个连续的单元格为一个单元格"},
    {entry::TableSplit, u"拆分表格(&F)", "Shift+F8", u"对当前指定的单元格进行左右拆分，可指定纵向的多格"},
    {entry::TableSwapColumns, u"表列互换(&X)", "Shift+F12", u"重新整理表格中各列间的顺序，请选择整个表格后再执行"},
    {entry::TableAlignment, u"数据对齐方式(&M)", "", u"设置单元格文字对齐方式，可设置一个单元格或一行表格的，也可设置一列表格的，设置列时要从列左上角选到列右下角", 0, Popup::Alignment},
    {entry::TableSeparator2, u"", "", u"", kSeparator},
    {entry::TableLineLock, u"锁定表线(&L)", "Shift+F4", u"选择是否锁定表格线，以方便文字的输入", kCheckable},
};

// These rows get hint numbers only through TableAlignment's row; the Alignment popup has no title
// number.
constexpr MenuEntry kAlignment[] = {
    {entry::AlignCentre, u"居中对齐(&M)", "Shift+F1", u"使单元格数据居中对齐"},
    {entry::AlignLeft, u"靠左对齐(&L)", "Shift+F2", u"使单元格数据靠左对齐"},
    {entry::AlignRight, u"靠右对齐(&R)", "Shift+F3", u"使单元格数据靠右对齐"},
};

// Entry 6 is a hidden entry without a caption: it only holds its number.
constexpr MenuEntry kHelp[] = {
    {entry::HelpTopics, u"帮助主题(&H)...", "F1", u"打开软件的帮助说明文件"},
    {entry::MenuHints, u"显示菜单提示(&T)", "", u"在状态栏显示或不显示菜单的功能提示", kCheckable},
    {entry::HelpSeparator1, u"", "", u"", kSeparator},
    {entry::Website, u"打开软件网站(&W)", "", u"打开作者的网站，了解软件更新情况"},
    {entry::Forum, u"打开软件论坛(&B)", "", u"打开作者网站的论坛"},
    {entry::MailAuthor, u"写信给作者(&M)", "", u"写信给作者"},
    {entry::HelpPlaceHolder, u"", "", u"", kHidden},
    {entry::HelpSeparator2, u"", "", u"", kSeparator},
    {entry::About, u"关于(&A)...", "", u"显示软件版权信息"},
};

// The Edit menu's caption is not fixed elsewhere; "编辑(&E)" is this
// program's choice.
constexpr PopupDef kPopups[] = {
    {Popup::File, u"文件(&F)", "mnufile", u"", kFile},
    {Popup::Edit, u"编辑(&E)", "mnuedit", u"", kEdit},
    {Popup::Tidy, u"整理(&L)", "mnuzhengli", u"整理", kTidy},
    {Popup::Conversion, u"转换", "mnuchange", u"转换", kConversion},
    {Popup::Table, u"表格(&G)", "mnuexcel", u"", kTable},
    {Popup::Help, u"帮助(&H)", "mnuhelp", u"", kHelp},
    {Popup::SpecialDelete, u"特殊删除(&K)", "mnudel", u"", kSpecialDelete},
    {Popup::Insert, u"插入(&I)", "mnuinsert", u"", kInsert},
    {Popup::ConversionScope, u"转换内容(&C)", "mnuqbj", u"", kConversionScope},
    {Popup::Alignment, u"数据对齐方式(&M)", "mnudqfs", u"", kAlignment},
};
// Only the first six kPopups form the bar, left to right; the submenus after them are reached
// through popupDef, so a new bar menu goes before them and this count grows.
constexpr std::size_t kBarMenus = 6;

}  // namespace

// A view of the first kBarMenus rows of kPopups, with no copy made.
std::span<const PopupDef> menuBar() { return std::span<const PopupDef>(kPopups, kBarMenus); }

const PopupDef& popupDef(Popup id)
{
    for (const PopupDef& p : kPopups)
        if (p.id == id)
            return p;
    // An unknown id, Popup::None included, returns the File menu rather than failing, so callers
    // cannot tell a miss.
    return kPopups[0];
}

// Searches every popup, submenus included; the pointer is into the static tables and stays valid.
// entry::None, with index -1, matches no row.
const MenuEntry* findMenuEntry(EntryId id)
{
    for (const PopupDef& p : kPopups)
        for (const MenuEntry& e : p.entries)
            if (e.id == id)
                return &e;
    return nullptr;
}

namespace {

// Every hint number and its text, counted once through the definition.
struct HintNumbers {
    // Every row's number, separators and hidden rows included.
    std::map<EntryId, int> entries;
    // Bar menus only; submenu titles are absent, giving 0.
    std::map<Popup, int> titles;
    // Only non-empty hint texts are stored, so separators and titles without text have none.
    std::map<int, std::u16string_view> texts;

    HintNumbers()
    {
        // Original numbers start at 1 and run on across menus without restarting.
        int next = 1;
        // Added rows count on separately from 119, so they never move an original number; Help's
        // About ends the original count at 118.
        int nextAdded = kFirstAddedHint;
        // A generic lambda given itself as self, the usual way for a lambda to recurse, here into
        // submenus.
        auto walk = [&](const PopupDef& def, auto& self) -> void {
            for (const MenuEntry& e : def.entries) {
                // Every row takes a number whether or not it has a hint; an added row advances
                // only the added counter.
                const int number = (e.flags & kAdded) ? nextAdded++ : next++;
                entries[e.id] = number;
                // A row with empty hint text keeps its number but gets no text.
                if (!e.hint.empty())
                    texts[number] = e.hint;
                // A submenu is walked at its opening row, so its rows number straight after it; a
                // submenu opened by an added row would not be walked.
                if (e.opens != Popup::None && !(e.flags & kAdded))
                    self(popupDef(e.opens), self);
            }
        };
        // Bar menus are walked left to right; submenus are only reached through their opening
        // rows, so the order of kPopups after the bar does not matter.
        for (const PopupDef& def : menuBar()) {
            // The title takes a number before its rows: File is 1 and New is 2, and Edit is 19
            // after File's 17 rows.
            titles[def.id] = next;
            // Only Tidy and Conversion give their titles hint text here; the other titles keep a
            // number without text.
            if (!def.hint.empty())
                texts[next] = def.hint;
            ++next;
            walk(def, walk);
        }
    }
};

const HintNumbers& hintNumbers()
{
    // Built on the first call, with the language's guarantee of a single initialisation, and
    // shared afterwards.
    static const HintNumbers numbers;
    return numbers;
}

}  // namespace

// 0 for an id in no table, such as entry::None.
int hintNumber(EntryId id)
{
    const auto& entries = hintNumbers().entries;
    const auto it = entries.find(id);
    return it == entries.end() ? 0 : it->second;
}

// 0 for submenus, whose opening row carries the number.
int titleHintNumber(Popup id)
{
    const auto& titles = hintNumbers().titles;
    const auto it = titles.find(id);
    return it == titles.end() ? 0 : it->second;
}

// Number 0 and the numbers of rows without hint text give an empty view.
std::u16string_view hintText(int number)
{
    const auto& texts = hintNumbers().texts;
    const auto it = texts.find(number);
    return it == texts.end() ? std::u16string_view() : it->second;
}

std::string_view menuArrayName(MenuArray array)
{
    // Spelled as the enum's own identifiers, so each name matches the control array it stands for.
    static constexpr std::array<std::string_view, kMenuArrayCount> names = {
        "menufile", "menuedit",  "menudel",   "menuinsert", "menudate", "menuzhengli",
        "menuchange", "menuqbj", "menuexcel", "menudqfs",   "menuhelp"};
    // Indexed by enum value, so the names must stay in MenuArray's declaration order.
    return names[static_cast<std::size_t>(array)];
}

}  // namespace moravel::app
