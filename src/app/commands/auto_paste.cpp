// The auto-paste monitor: `Timer1` ticks once a second while entry::AutoPaste
// is ticked.
#include <QAction>
#include <QGuiApplication>
#include <QTimer>

#include <memory>

#include "commands/clipboard_modes.h"
#include "commands/command_guard.h"
#include "editor/edit_area.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "platform/qt_text.h"
#include "menus/status_panels.h"
#include "table/text2table.h"
#include "menus/entries/edit.h"

namespace moravel::app {

namespace {

const CommandInstaller install([](Workbench& w) {
    auto* timer = new QTimer(&w);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, &w, [&w] { autoPasteTick(w); });
    // The tick mark has already flipped when the command runs.
    // Under Wayland the clipboard reaches only the window with the keyboard
    // focus: the monitor sees other programs' copies once the user comes
    // back, the last one only. The first switch-on says so.
    // (The table runs a copy of the command: the flag is shared.)
    auto told = std::make_shared<bool>(false);
    w.commands().set(entry::AutoPaste, [&w, timer, told] {
        if (autoPasteOn(w)) {
            if (!*told && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
                *told = true;
                w.services().messageBox->show(kAutoPasteWaylandNote, MessageIcon::Information, MessageButtons::Ok,
                                              u"提示");
            }
            timer->start();
        } else
            timer->stop();
        w.state.lastPasted.clear();
        w.state.clipboardSeen.reset();
    });
});

}  // namespace

bool autoPasteOn(const Workbench& w)
{
    const QAction* a = w.entryAction(entry::AutoPaste);
    return a && a->isChecked();
}

void noteOwnClipboard(Workbench& w, std::u16string_view text)
{
    if (autoPasteOn(w)) {
        w.state.ownClipboard.assign(text);
        w.state.clipboardSeen.reset();
    }
}

void autoPasteTick(Workbench& w)
{
    if (!autoPasteOn(w) || !w.services().clipboard)
        return;
    ClipboardService& clipboard = *w.services().clipboard;
    // A clipboard unchanged since the last read gives the same answer as
    // then: nothing to paste, and no need to fetch a possibly long text.
    const std::optional<std::uint64_t> count = clipboard.changeCount();
    if (count && count == w.state.clipboardSeen) {
        w.setPanelText(Panel::Message, qs(kMonitoringText));
        return;
    }
    const std::u16string clip = clipboard.text();
    w.state.clipboardSeen = count;  // before the table step, which may empty it
    if (clip != w.state.ownClipboard && clip != w.state.lastPasted) {
        w.state.lastPasted = clip;
        EditArea& area = *w.editArea();
        area.setSelStart(area.TextLength());
        if (passesTableTest(w.state.lastPasted)) {
            bool emptyClipboard = false;
            const std::u16string table = clipboardTableOrText(w.state.lastPasted, emptyClipboard);
            if (emptyClipboard)
                clipboard.clear();
            area.setSelText(table + u"\r\n");
        } else {
            area.setSelText(w.state.lastPasted + u"\r\n");
        }
    }
    w.setPanelText(Panel::Message, qs(kMonitoringText));
}

}  // namespace moravel::app
