#include "commands/undo_wiring.h"

#include <QAction>
#include <QKeyEvent>

#include "editor/edit_area.h"
#include "commands/edit_area_text.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "platform/qt_text.h"
#include "commands/selection_refresh.h"
#include "menus/entries/edit.h"

namespace moravel::app {

// The edit area as the history replays on it.
class UndoWiring::AreaAdapter : public EditAreaText {
public:
    using EditAreaText::EditAreaText;
};

namespace {

// Ctrl+Z in the edit area runs the editor's history.
class UndoKey : public QObject {
public:
    explicit UndoKey(Workbench& w) : QObject(&w), window_(w) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Z || (k->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return QObject::eventFilter(o, e);
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();  // the key stays with the edit area
            return true;
        }
        window_.clickEntry(entry::Undo);
        return true;
    }

private:
    Workbench& window_;
};

}  // namespace

UndoWiring::UndoWiring(Workbench& w)
    : QObject(&w), window_(w), adapter_(std::make_unique<AreaAdapter>(*w.editArea()))
{
    setObjectName(QStringLiteral("undoWiring"));
    EditArea& area = *w.editArea();
    history_.setRefreshUndoState([this] { refreshUndoState(); });
    connect(&area, &EditArea::changed, this, &UndoWiring::onChanged);
    area.installEventFilter(new UndoKey(w));
}

UndoWiring::~UndoWiring() = default;

UndoWiring* UndoWiring::of(const Workbench& w) { return w.feature<UndoWiring>(); }

void startFreshHistory(Workbench& w)
{
    if (UndoWiring* u = UndoWiring::of(w))
        u->startFresh();
}

void UndoWiring::onChanged(int pos, int /*removed: the length of removedText*/, int added)
{
    if (history_.replaying())
        return;  // the history's own replay: its texts are not read
    if (unrecorded_) {
        changedUnrecorded_ = true;  // the history starts again at the scope's end
        return;
    }
    EditArea& area = *window_.editArea();
    // The inserted text is read as a view: the history copies what it keeps.
    std::u16string scratch;
    const std::u16string_view inserted = area.textView(pos, added, scratch);
    history_.setRecording(window_.state.recording);
    history_.textChanged(pos, area.removedText(), inserted, area.SelStart(), area.TextLength());
    if (!window_.state.recording)
        return;
    window_.setTitleFor(area.fileName());
}

FreshHistoryScope::FreshHistoryScope(Workbench& w) : wiring_(UndoWiring::of(w))
{
    if (wiring_) {
        wiring_->unrecorded_ = true;
        wiring_->changedUnrecorded_ = false;
    }
}

FreshHistoryScope::~FreshHistoryScope()
{
    if (!wiring_)
        return;
    wiring_->unrecorded_ = false;
    if (wiring_->changedUnrecorded_)
        wiring_->startFresh();
}

void UndoWiring::startFresh()
{
    const EditArea& area = *window_.editArea();
    history_.startFresh(area.SelStart(), area.TextLength());
    // Until start-up ends the window's flag stays off, and the history's
    // follows it at the next change.
    history_.setRecording(window_.state.recording);
}

void UndoWiring::refreshUndoState()
{
    const bool undo = history_.canUndo();
    const bool redo = history_.canRedo();
    if (QAction* a = window_.entryAction(entry::Undo))
        a->setEnabled(undo);
    if (QAction* a = window_.entryAction(entry::Redo))
        a->setEnabled(redo);
    refreshSelection(window_);
}

template <class Step> void UndoWiring::replay(Step step)
{
    // The window's flag and the history's agree: off while the replay runs
    // (its own change notifications are not recorded), on afterwards.
    history_.setRecording(window_.state.recording);
    window_.state.recording = false;
    step();
    window_.state.recording = history_.recording();
    refreshSelection(window_);
}

void UndoWiring::Undo()
{
    replay([this] { history_.Undo(*adapter_); });
}

void UndoWiring::Redo()
{
    replay([this] { history_.Redo(*adapter_); });
}

namespace {

const CommandInstaller install([](Workbench& w) {
    auto* wiring = new UndoWiring(w);
    w.setFeature(wiring);
    w.commands().set(entry::Undo, [wiring] { wiring->Undo(); });
    w.commands().set(entry::Redo, [wiring] { wiring->Redo(); });
});

}  // namespace

}  // namespace moravel::app
