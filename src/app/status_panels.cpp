/*
 * Lists the eight status panels in position order, each with its start text, tooltip, minimum
 * width in ASCII columns and stretch flag; only panel 2 stretches.
 */
#include "status_panels.h"

namespace moravel::app {

namespace {

constexpr StatusPanelDef kPanels[] = {
    {1, u"F1 帮助", u"", 8, false},
    {2, u"拖动文本文件到此处可直接打开该文件", u"点击此处可切换是否自动换行", 30, true},
    {3, u"", u"点击此处切换制表状态 Shift+F4", 22, false},
    {4, u"", u"插入状态", 5, false},
    {5, u"", u"大小写状态", 5, false},
    {6, u"", u"数字键状态", 5, false},
    {7, u"", u"日期显示", 10, false},
    {8, u"", u"时间显示", 8, false},
};

}  // namespace

std::span<const StatusPanelDef> statusPanels() { return kPanels; }

}  // namespace moravel::app
