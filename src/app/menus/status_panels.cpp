/*
 * Serves the status bar's panel definitions from one constant table, in Panel order from Help to
 * Time.
 */
#include "menus/status_panels.h"

namespace moravel::app {

namespace {

// Only Message stretches; Lock is sized by the auto-table lock text.
constexpr StatusPanelDef kPanels[] = {
    {Panel::Help, u"F1 帮助", u"", u"", false},
    {Panel::Message, u"拖动文本文件到此处可直接打开该文件", u"点击此处可切换是否自动换行", u"", true},
    {Panel::Lock, u"", u"点击此处切换制表状态 Shift+F4", kAutoTableLockPanelText, false},
    {Panel::Insert, u"", u"插入状态", u"插入", false},
    {Panel::Caps, u"", u"大小写状态", u"大写", false},
    {Panel::Num, u"", u"数字键状态", u"数字", false},
    {Panel::Date, u"", u"日期显示", u"0000/00/00", false},
    {Panel::Time, u"", u"时间显示", u"00:00:00", false},
};

}  // namespace

std::span<const StatusPanelDef> statusPanels() { return kPanels; }

}  // namespace moravel::app
