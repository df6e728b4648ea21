/*
 * Routes the main window's status-panel clicks, dropped files, edit-area mouse clicks and lock
 * keys to window actions, and keeps the key-state, date and time panels current. The constructor
 * connects the edit area's signals, installs this object as event filter on the window, the edit
 * area and its viewport, and starts a one-second timer that redraws the panels. eventFilter
 * consumes only the drag, drop, double-click and right-release events it acts on; the rest go on
 * to the base filter. Dropped files are opened on a later turn of the event loop, through the
 * window's save prompt and openAsCurrentFile.
 */
#include "window/window_events.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include "editor/edit_area.h"
#include "platform/key_locks.h"
#include "window/main_window.h"
#include "platform/qt_text.h"
#include "commands/selection_refresh.h"
#include "menus/status_panels.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"
#include "menus/entries/help.h"
#include "menus/entries/table.h"

namespace moravel::app {

namespace {

// True when at least one URL is a local file; null mime data or data without URLs counts as none,
// so text dragged within the edit area is not taken.
bool hasLocalFiles(const QMimeData* m)
{
    if (!m || !m->hasUrls())
        return false;
    for (const QUrl& u : m->urls())
        if (u.isLocalFile())
            return true;
    return false;
}

// A missing panel is skipped; a lock panel's state shows through its enabled flag while its text
// stays fixed.
void showPanelState(QLabel* panel, const QString& text, bool on)
{
    if (!panel)
        return;
    panel->setText(text);
    panel->setEnabled(on);
}

}  // namespace

// The edit area must already exist: area_ and the connections below take it from the window once,
// here.
WindowEvents::WindowEvents(MainWindow& w) : QObject(&w), window_(w), area_(w.editArea())
{
    setObjectName(QStringLiteral("windowEvents"));
    EditArea& area = *w.editArea();
    connect(&area, &EditArea::selChanged, this, [this] { refreshSelection(window_); });
    connect(&area, &EditArea::overwriteModeChanged, this, &WindowEvents::refreshKeyAndClockPanels);
    connect(&w, &Workbench::statusPanelClicked, this, &WindowEvents::panelClicked);

    // Files may be dropped anywhere: the status bar, the toolbar, the edit area.
    w.setAcceptDrops(true);
    // The window itself is filtered so drops over the toolbar or status bar are caught; the
    // viewport is filtered because the mouse checks below compare against it.
    w.installEventFilter(this);
    area.installEventFilter(this);
    area.viewport()->installEventFilter(this);
    // The right button pops up the window's own menus on release instead.
    area.setContextMenuPolicy(Qt::PreventContextMenu);

    // Parented to this object, so it ends with it; each tick redraws the Date and Time panels, and
    // the direct call fills them before the first tick.
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &WindowEvents::refreshKeyAndClockPanels);
    clock_->start();
    refreshKeyAndClockPanels();
}

WindowEvents* WindowEvents::of(const MainWindow& w)
{
    return w.feature<WindowEvents>();
}

// Only the Help, Message and Lock panels act, each by clicking a menu entry, so the click does
// exactly what choosing that entry does; other panels are ignored.
void WindowEvents::panelClicked(Panel panel)
{
    switch (panel) {
    case Panel::Help:
        window_.clickEntry(entry::MenuHints);
        break;
    case Panel::Message:
        window_.clickEntry(entry::WordWrap);
        break;
    case Panel::Lock:
        window_.clickEntry(entry::TableLineLock);
        break;
    default:
        break;
    }
}

// A reported LED state overrides the tracked flag; with no report the flag kept by eventFilter's
// key presses stands. Example: tracked false, no report, Caps Lock pressed: the flag becomes true
// and the panel is enabled.
bool WindowEvents::lockState(bool& tracked, const char* led)
{
    if (const std::optional<bool> lit = keyboardLock(led))
        tracked = *lit;
    return tracked;
}

void WindowEvents::refreshKeyAndClockPanels()
{
    const bool overwrite = window_.editArea()->overwriteMode();
    showPanelState(window_.statusPanel(Panel::Insert), overwrite ? qs(u"改写") : qs(u"插入"), true);
    showPanelState(window_.statusPanel(Panel::Caps), qs(u"大写"), lockState(capsLock_, "capslock"));
    showPanelState(window_.statusPanel(Panel::Num), qs(u"数字"), lockState(numLock_, "numlock"));
    // A services clock lets tests fix the time; without one the system clock is read.
    const QDateTime now = window_.services().now ? window_.services().now() : QDateTime::currentDateTime();
    const QLocale zh(QLocale::Chinese, QLocale::China);
    window_.setPanelText(Panel::Date, zh.toString(now.date(), QLocale::ShortFormat));
    // "H:mm:ss" gives a 24-hour time without a leading hour zero, for example 9:05:07.
    window_.setPanelText(Panel::Time, now.time().toString(QStringLiteral("H:mm:ss")));
}

// Non-local URLs are listed together in one information box; local ones are made absolute before
// opening.
int WindowEvents::openDroppedFiles(const QList<QUrl>& urls)
{
    QStringList paths;
    QStringList refused;
    for (const QUrl& u : urls) {
        if (u.isLocalFile())
            paths << QFileInfo(u.toLocalFile()).absoluteFilePath();
        else
            refused << u.toDisplayString();
    }
    if (!refused.isEmpty() && window_.services().messageBox)
        window_.services().messageBox->show(
            toU16(qs(u"只能打开本机上的文件，下列项目没有打开：\r\n\r\n") + refused.join(QStringLiteral("\r\n"))),
            MessageIcon::Information, MessageButtons::Ok, u"提示");
    // With nothing local there is no save prompt.
    if (paths.isEmpty())
        return 0;
    // Unsaved text is offered for saving once before the first file
    // replaces it.
    if (!window_.savePrompt())
        return 0;
    // A file that fails keeps the previous current file, so with three paths where the second
    // fails this returns 2 and the third is current.
    int opened = 0;
    for (const QString& path : paths)
        if (window_.openAsCurrentFile(path))
            ++opened;
    return opened;
}

void WindowEvents::doubleClicked()
{
    // The filter already checked the length; this repeat keeps the method's rule on its own.
    if (window_.editArea()->TextLength() == 0)
        window_.clickEntry(entry::Open);  // Open
}

void WindowEvents::rightButtonReleased(const QPoint& globalPos)
{
    const QAction* lock = window_.entryAction(entry::TableLineLock);
    const std::u16string sel = window_.editArea()->SelText();
    // The Table popup is chosen only when the table-line lock is checked and the selection holds a
    // horizontal or vertical box-drawing line.
    const bool tableLines = sel.find(u'─') != std::u16string::npos || sel.find(u'│') != std::u16string::npos;
    if (lock && lock->isChecked() && tableLines) {
        if (QMenu* table = window_.popupMenu(Popup::Table))
            table->popup(globalPos - QPoint(table->sizeHint().width(), 0));
        return;
    }
    if (QMenu* edit = window_.popupMenu(Popup::Edit))
        edit->popup(globalPos);
}

bool WindowEvents::eventFilter(QObject* o, QEvent* e)
{
    // Only the watched objects' own pointers are used before an event is
    // known to be one of ours: the window may be in its destructor.
    EditArea* area = area_;
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDropEvent*>(e);
        if (!hasLocalFiles(d->mimeData()))
            break;  // text dragged into the edit area is the control's own business
        // Enter and move are both accepted so the drop cursor stays while moving across child
        // widgets.
        d->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        if (!hasLocalFiles(d->mimeData()))
            break;
        d->acceptProposedAction();
        const QList<QUrl> urls = d->mimeData()->urls();
        // Opened after the drop has finished, so that message boxes do not
        // run inside the drag.
        QTimer::singleShot(0, this, [this, urls] { openDroppedFiles(urls); });
        return true;
    }
    // Consumed only on an empty text; with text the double-click reaches the control.
    case QEvent::MouseButtonDblClick:
        if (o == area->viewport()) {
            if (area->TextLength() == 0) {
                doubleClicked();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        // Consumed, so the edit area gets no right release of its own; its context menu is already
        // turned off.
        if (o == area->viewport() && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            rightButtonReleased(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (o == area) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // Only keys pressed while the edit area has them toggle the tracked flags.
            if (k->key() == Qt::Key_CapsLock)
                capsLock_ = !capsLock_;
            else if (k->key() == Qt::Key_NumLock)
                numLock_ = !numLock_;
            if (k->key() == Qt::Key_CapsLock || k->key() == Qt::Key_NumLock)
                QTimer::singleShot(0, this, &WindowEvents::refreshKeyAndClockPanels);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}


}  // namespace moravel::app
