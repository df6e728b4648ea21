// The menus of the main window: captions, shortcuts, hint numbers and start
// states, in the order of the menu definition.
#include "menu_table.h"

#include <array>

namespace moravel::app {

namespace {

using enum MenuArray;

constexpr MenuEntry kFile[] = {
    {menufile, 0, u"新建(&N)", "Ctrl+N", 2},
    {menufile, 1, u"打开(&O)...", "Ctrl+O", 3},
    {menufile, 2, u"保存(&S)", "Ctrl+S", 4},
    {menufile, 3, u"另存为(&A)...", "", 5},
    {menufile, 4, u"另存为网页(&W)", "", 6},
    {menufile, 5, u"发送到记事本(&J)", "", 7},
    {menufile, 6, u"", "", 8, kSeparator},
    {menufile, 7, u"上一文件(&Q)", "Ctrl+F7", 9, kHidden},
    {menufile, 8, u"下一文件(&B)", "Ctrl+F8", 10, kHidden},
    {menufile, 9, u"批量整理(&Z)", "Ctrl+F11", 11, kHidden},
    {menufile, 10, u"", "", 12, kSeparator | kHidden},
    {menufile, 11, u"字数统计(&T)...", "", 13},
    {menufile, 12, u"", "", 14, kSeparator},
    {menufile, 13, u"打印设置(&U)", "Ctrl+D", 15},
    {menufile, 14, u"打印(&P)", "Ctrl+P", 16},
    {menufile, 15, u"", "", 17, kSeparator},
    {menufile, 16, u"退出(&X)", "", 18},
};

// Undo and paste bind no keys of their own: Ctrl+Z and Ctrl+V reach the edit
// area; start-up adds the key names to their captions.
constexpr MenuEntry kEdit[] = {
    {menuedit, 0, u"撤销(&U)", "", 20},
    {menuedit, 1, u"恢复(&R)", "Ctrl+U", 21},
    {menuedit, 2, u"", "", 22, kSeparator},
    {menuedit, 3, u"剪切(&T)", "Ctrl+X", 23},
    {menuedit, 4, u"复制(&C)", "Ctrl+C", 24},
    {menuedit, 5, u"粘贴(&P)", "", 25},
    {menuedit, 6, u"自动粘贴(&V)", "", 26, kCheckable},
    {menuedit, 7, u"删除(&L)", "Del", 27},
    {menuedit, 8, u"特殊删除(&K)", "", 28, 0, Popup::SpecialDelete},
    {menuedit, 9, u"插入(&I)", "", 35, 0, Popup::Insert},
    {menuedit, 10, u"", "", 41, kSeparator},
    {menuedit, 11, u"查找(&F)...", "Ctrl+F", 42},
    {menuedit, 12, u"全选(&A)", "Ctrl+A", 43},
    {menuedit, 13, u"", "", 44, kSeparator},
    {menuedit, 14, u"自动换行(&H)", "", 45, kCheckable | kChecked},
};

constexpr MenuEntry kSpecialDelete[] = {
    {menudel, 0, u"所有同类字符(&A)", "", 29},
    {menudel, 1, u"光标前内容(&U)", "", 30},
    {menudel, 2, u"光标后内容(&D)", "", 31},
    {menudel, 3, u"选定块中的回车换行符(&E)", "", 32},
    {menudel, 4, u"每行前N个字符(&L)", "", 33},
    {menudel, 5, u"每行后N个字符(&R)", "", 34},
};

// The date captions are replaced at start-up by the texts they insert.
constexpr MenuEntry kInsert[] = {
    {menuinsert, 0, u"特殊符号(&H)...", "", 36},
    {menuinsert, 1, u"行首行尾字符串(&W)...", "", 37},
    {menuinsert, 2, u"", "", 38, kSeparator},
    {menudate, 0, u"中文日期(&C)", "", 39},
    {menudate, 1, u"英文日期(&E)", "", 40},
};

constexpr MenuEntry kTidy[] = {
    {menuzhengli, 0, u"一键智能重排(&Y)", "F11", 47},
    {menuzhengli, 1, u"组合条件重排(&Z)", "F12", 48},
    {menuzhengli, 2, u"", "", 49, kSeparator},
    {menuzhengli, 3, u"带数字行首视为段首(&D)", "", 50},
    {menuzhengli, 4, u"删除非段落换行(&F)", "", 51},
    {menuzhengli, 5, u"删除段首空格(&S)", "", 52},
    {menuzhengli, 6, u"删除段尾空格(&E)", "", 53},
    {menuzhengli, 7, u"删除段内空格(&N)", "", 54},
    {menuzhengli, 8, u"删除连续重复行(&C)", "", 55},
    {menuzhengli, 9, u"删除多余空行(&L)", "", 56},
    {menuzhengli, 10, u"增加段后空行(&K)", "", 57},
    {menuzhengli, 11, u"增加段首空格(&P)", "", 58},
    {menuzhengli, 12, u"标点修正(&H)", "", 59},
    {menuzhengli, 13, u"半角标点符号转全角标点符号(&J)", "", 60},
    {menuzhengli, 14, u"清除网页干扰码(半角乱码)(&M)", "", 61},
};

constexpr MenuEntry kConversion[] = {
    {menuchange, 0, u"横文竖排(&H)", "Ctrl+H", 63},
    {menuchange, 1, u"竖文横排(&S)", "", 64},
    {menuchange, 2, u"稿纸模式(&G)", "Ctrl+G", 65},
    {menuchange, 3, u"信笺模式(&X)", "", 66},
    {menuchange, 4, u"文本到表格(&W)...", "Ctrl+W", 67},
    {menuchange, 5, u"", "", 68, kSeparator},
    {menuchange, 6, u"左右互换(&Y)", "Ctrl+Y", 69},
    {menuchange, 7, u"上下互换(&I)", "Ctrl+I", 70},
    {menuchange, 8, u"排序并过滤重复(&T)", "", 71},
    {menuchange, 9, u"", "", 72, kSeparator},
    {menuchange, 10, u"行块转列块(&K)", "Ctrl+E", 73},
    {menuchange, 11, u"列块转行块(&L)...", "Ctrl+M", 74},
    {menuchange, 12, u"", "", 75, kSeparator},
    {menuchange, 13, u"简体转繁体(&J)", "", 76},
    {menuchange, 14, u"繁体转简体(&F)", "", 77},
    {menuchange, 15, u"", "", 78, kSeparator},
    {menuchange, 16, u"半角转全角(&B)", "Ctrl+J", 79},
    {menuchange, 17, u"全角转半角(&Q)", "", 80},
    {menuchange, 18, u"转换内容(&C)", "", 81, 0, Popup::ConversionScope},
    {menuchange, 19, u"", "", 87, kSeparator},
    {menuchange, 20, u"图片转字符画(&P)", "", 88},
};

// Clicking one of these only flips its tick; the half/full-width
// conversion reads the ticks.
constexpr MenuEntry kConversionScope[] = {
    {menuqbj, 0, u"标点符号(&B)", "", 82, kCheckable | kChecked},
    {menuqbj, 1, u"阿拉伯数字(&S)", "", 83, kCheckable},
    {menuqbj, 2, u"小写英文字母(&X)", "", 84, kCheckable},
    {menuqbj, 3, u"大写英文字母(D)", "", 85, kCheckable},
    {menuqbj, 4, u"中英文引号(Y)", "", 86, kCheckable},
};

constexpr MenuEntry kTable[] = {
    {menuexcel, 0, u"自动制表(&E)...", "Ctrl+B", 90},
    {menuexcel, 1, u"", "", 91, kSeparator},
    {menuexcel, 2, u"插入一列(&A)", "F5", 92},
    {menuexcel, 3, u"删除表列(&D)", "F6", 93},
    {menuexcel, 4, u"扩大列宽(&B)", "Ctrl+F5", 94},
    {menuexcel, 5, u"缩小列宽(&S)", "Ctrl+F6", 95},
    {menuexcel, 6, u"增加一行(&Z)", "F7", 96},
    {menuexcel, 7, u"减少一行(&J)", "F8", 97},
    {menuexcel, 8, u"擦除横线(&C)", "Shift+F5", 98},
    {menuexcel, 9, u"擦除竖线(&V)", "Shift+F6", 99},
    {menuexcel, 10, u"合并表格(&H)", "Shift+F7", 100},
    {menuexcel, 11, u"拆分表格(&F)", "Shift+F8", 101},
    {menuexcel, 12, u"表列互换(&X)", "Shift+F12", 102},
    {menuexcel, 13, u"数据对齐方式(&M)", "", 103, 0, Popup::Alignment},
    {menuexcel, 14, u"", "", 107, kSeparator},
    {menuexcel, 15, u"锁定表线(&L)", "Shift+F4", 108, kCheckable},
};

constexpr MenuEntry kAlignment[] = {
    {menudqfs, 0, u"居中对齐(&M)", "Shift+F1", 104},
    {menudqfs, 1, u"靠左对齐(&L)", "Shift+F2", 105},
    {menudqfs, 2, u"靠右对齐(&R)", "Shift+F3", 106},
};

// Entry 6 is a hidden entry without a caption: it only holds its number.
constexpr MenuEntry kHelp[] = {
    {menuhelp, 0, u"帮助主题(&H)...", "F1", 110},
    {menuhelp, 1, u"显示菜单提示(&T)", "", 111, kCheckable},
    {menuhelp, 2, u"", "", 112, kSeparator},
    {menuhelp, 3, u"打开软件网站(&W)", "", 113},
    {menuhelp, 4, u"打开软件论坛(&B)", "", 114},
    {menuhelp, 5, u"写信给作者(&M)", "", 115},
    {menuhelp, 6, u"", "", 116, kHidden},
    {menuhelp, 7, u"", "", 117, kSeparator},
    {menuhelp, 8, u"关于(&A)...", "", 118},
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
constexpr std::size_t kBarMenus = 6;

}  // namespace

std::span<const PopupDef> menuBar() { return std::span<const PopupDef>(kPopups, kBarMenus); }

const PopupDef& popupDef(Popup id)
{
    for (const PopupDef& p : kPopups)
        if (p.id == id)
            return p;
    return kPopups[0];
}

const MenuEntry* findMenuEntry(MenuArray array, int index)
{
    for (const PopupDef& p : kPopups)
        for (const MenuEntry& e : p.entries)
            if (e.array == array && e.index == index)
                return &e;
    return nullptr;
}

std::string_view menuArrayName(MenuArray array)
{
    static constexpr std::array<std::string_view, kMenuArrayCount> names = {
        "menufile", "menuedit",  "menudel",   "menuinsert", "menudate", "menuzhengli",
        "menuchange", "menuqbj", "menuexcel", "menudqfs",   "menuhelp"};
    return names[static_cast<std::size_t>(array)];
}

}  // namespace moravel::app
