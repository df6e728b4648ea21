/*
 * Keeps the main window's selection-dependent state current: refreshSelection, only while changes
 * are recorded, re-enables the edit entries and then writes the caret text that caretStatusText
 * builds into the message panel, while refreshSelectionEntries does the entries alone.
 */
#include "commands/selection_refresh.h"

#include <QAction>

#include "editor/edit_area.h"
#include "commands/workbench.h"
#include "platform/qt_text.h"
#include "menus/status_panels.h"
#include "menus/entries/edit.h"

namespace moravel::app {

QString caretStatusText(int selStart, int line, int lineCount, int column, int selected)
{
    QString s = qs(u"光标位置:") + QString::number(selStart) + qs(u", 行:") + QString::number(line) + u'/' +
                QString::number(lineCount) + qs(u", 列:") + QString::number(column);
    // With selected 0 the count is left out, so (5, 2, 9, 4, 0) gives "光标位置:5, 行:2/9, 列:4".
    if (selected != 0)
        s += qs(u", 选定字数:") + QString::number(selected);
    return s;
}

namespace {

void enable(QAction* a, bool on)
{
    // A missing entry is skipped.
    if (a)
        a->setEnabled(on);
}

}  // namespace

void refreshSelection(Workbench& w)
{
    if (!w.state.recording)
        return;
    refreshSelectionEntries(w);

    // Lines are display lines when wrapping; the column counts from the
    // start of the caret's (display) line to the selection end.
    const EditArea& area = *w.editArea();
    const EditArea::CharRange sel = area.GetSel();
    const int line = area.LineFromChar(-1) + 1;
    // Selection ending at character 13 on a line starting at 10 gives column 4.
    const int column = sel.cpMax - area.LineIndex(-1) + 1;
    w.setPanelText(Panel::Message, caretStatusText(area.SelStart(), line, area.LineCount(), column, area.SelLength()));
}

void refreshSelectionEntries(Workbench& w)
{
    const EditArea& area = *w.editArea();
    const int n = area.SelLength();
    enable(w.entryAction(entry::Cut), n != 0);
    enable(w.entryAction(entry::Copy), n != 0);
    enable(w.entryAction(entry::Delete), n != 0);
    // No clipboard service disables Paste.
    const bool clipboardText = w.services().clipboard && w.services().clipboard->hasText();
    enable(w.entryAction(entry::Paste), clipboardText);
    // Select All stays disabled on an empty text.
    enable(w.entryAction(entry::SelectAll), area.TextLength() != 0);

    // The toolbar buttons of these entries follow them (Workbench).
}

}  // namespace moravel::app
