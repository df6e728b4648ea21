// Typing while the table lines are locked: the edit area's keys, typed
// characters and input-method commits go through the core's rules
// (table/table_typing.h). Each rule's edit is one write through the
// selection, so an input method's commit of several characters is one undo
// step, and its preedit is shown over what the commit would fill. When a
// rule lets Backspace, Delete or Space go on outside a table, the lock is
// switched off first and the edit area does the rest.
#include <QKeyEvent>
#include <QKeySequence>

#include <optional>

#include "menus/command_table.h"
#include "editor/edit_area.h"
#include "commands/workbench.h"
#include "platform/qt_text.h"
#include "table/table_typing.h"
#include "commands/table_lock.h"

namespace moravel::app {

namespace {

class AreaLines : public LineReader {
public:
    explicit AreaLines(const EditArea& area) : area_(area) {}
    TextLine lineAt(std::int32_t pos) const override { return area_.lineAt(pos); }
    // With word wrap on, Enter goes down one display row, as Down does.
    int wrapColumns() const override { return area_.wrapColumns(); }

private:
    const EditArea& area_;
};

void apply(EditArea& area, const LockedTyping& r)
{
    if (r.edits()) {
        area.setSelStart(r.start);
        area.setSelLength(r.removed);
        area.setSelText(r.inserted);
    }
    area.setSelStart(r.caret);
}

// Takes the key when the rule consumed it; otherwise lets it go on, after
// switching the lock off when the rule says so.
bool follow(Workbench& w, const LockedTyping& r)
{
    if (r.consumed) {
        apply(*w.editArea(), r);
        return true;
    }
    if (r.unlock)
        toggleTableLineLock(w);
    return false;
}

std::optional<LockedKey> lockedKeyOf(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return LockedKey::Enter;
    case Qt::Key_Tab:
        return e.modifiers() & Qt::ShiftModifier ? LockedKey::BackTab : LockedKey::Tab;
    case Qt::Key_Backtab:
        return LockedKey::BackTab;
    case Qt::Key_Backspace:
        return LockedKey::Backspace;
    case Qt::Key_Delete:
        return LockedKey::Delete;
    case Qt::Key_Space:
        return LockedKey::Space;
    default:
        return std::nullopt;
    }
}

// The edit area pastes by itself; then the pasted text overwrites as much
// of the line after it as it is wide.
bool pasteOver(EditArea& area)
{
    const int start = area.SelStart();
    area.paste();
    const int caret = area.SelStart();
    apply(area, lockedAfterPaste(AreaLines(area), caret, area.TextRange(start, caret - start)));
    return true;
}

// The edit area cuts by itself; the cut text leaves blanks of its width.
// With nothing selected nothing is cut and nothing is left.
bool cutLeavingBlanks(EditArea& area)
{
    if (area.SelLength() == 0)
        return true;
    const std::u16string cut = area.SelText();
    area.cut();
    apply(area, lockedAfterCut(area.SelStart(), cut));
    return true;
}

bool onKey(Workbench& w, QKeyEvent* e)
{
    if (!w.state.tableLineLock)
        return false;
    EditArea& area = *w.editArea();
    if (const std::optional<LockedKey> key = lockedKeyOf(*e))
        return follow(w, lockedKey(AreaLines(area), area.SelStart(), *key));
    if (e->matches(QKeySequence::Paste))
        return pasteOver(area);
    if (e->matches(QKeySequence::Cut))
        return cutLeavingBlanks(area);
    const QString text = e->text();
    // Keys without text, control characters and shortcuts go on unchanged.
    if (text.isEmpty() || text.front().unicode() < 32 || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    return follow(w, lockedText(AreaLines(area), area.SelStart(), toU16(text)));
}

bool onCommit(Workbench& w, const std::u16string& committed)
{
    if (!w.state.tableLineLock)
        return false;
    EditArea& area = *w.editArea();
    return follow(w, lockedText(AreaLines(area), area.SelStart(), committed));
}

const CommandInstaller install([](Workbench& w) {
    w.editArea()->setKeyFilter([&w](QKeyEvent* e) { return onKey(w, e); });
    w.editArea()->setCommitFilter([&w](const std::u16string& committed) { return onCommit(w, committed); });
    // The preedit is shown over the blanks its commit would fill, so the
    // table's lines stay where they are while composing.
    w.editArea()->setPreeditCover([&w](std::u16string_view line, std::size_t at, int width) {
        return w.state.tableLineLock ? lockedPreeditCover(line, at, width) : std::size_t(0);
    });
});

}  // namespace

}  // namespace moravel::app
