/*
 * Shows a panel in the main window's lower right corner that lists the tidy operations as check
 * rows, lets the user tick and reorder them, and runs the ticked ones in list order. `openPanel`
 * creates the panel once, keeps it as a window feature, and refills the list with the operation
 * captions on every open. Apply passes each ticked text to the `apply` callback, which finds the
 * operation by caption, runs it through `runGuarded`, and writes the edit area's text back. While
 * the panel is visible, resizes of the window dock it again.
 */
#include "dialogs/tidy_panel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/command_guard.h"
#include "commands/tidy_entries.h"
#include "commands/workbench.h"
#include "editor/edit_area.h"
#include "menus/command_table.h"
#include "platform/qt_text.h"
#include "platform/window_layout.h"
#include "menus/entries/tidy.h"

namespace moravel::app {

namespace {

// Button captions in the order of the `Button` enum: caption i goes on button i, which calls
// `click(Button(i))`.
constexpr std::u16string_view kButtonCaptions[] = {u"全选(&A)", u"全否(&N)", u"下移(&D)",
                                                   u"上移(&U)", u"应用(&O)", u"取消(&C)"};
// The panel's size and its distance from the client area's right and bottom
// edges, in twips.
constexpr QSize kPanelTwips(5175, 3600);
constexpr int kRightTwips = 80;
constexpr int kBottomTwips = 350;

}  // namespace

TidyPanel::TidyPanel(QWidget* window, std::function<void(const QString&)> apply)
    : QFrame(window), window_(window), apply_(std::move(apply))
{
    setObjectName(QStringLiteral("Frame2"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);

    // The disabled button covering the whole panel, behind the others.
    auto* cover = new QPushButton(this);
    cover->setObjectName(QStringLiteral("Cmdfrm"));
    cover->setEnabled(false);
    // `lower()` puts the cover below the list and the buttons created after it. Its size is set in
    // `dock`.
    cover->lower();

    auto* grid = new QGridLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List2"));
    grid->addWidget(list_, 0, 0);
    auto* column = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(toQString(kButtonCaptions[i]), this);
        b->setObjectName(QStringLiteral("Cmdonek_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { click(Button(i)); });
        column->addWidget(b);
        buttons_[i] = b;
    }
    column->addStretch();
    grid->addLayout(column, 0, 1);
    // Return and Enter also reach Apply through `keyPressEvent`.
    buttons_[Apply]->setDefault(true);

    // The filter on the parent window lets `eventFilter` see its resizes. The panel starts hidden
    // and appears only through `open`.
    window->installEventFilter(this);
    hide();
}

QPushButton* TidyPanel::button(Button b) const { return buttons_[b]; }

void TidyPanel::open(const QStringList& operations)
{
    list_->clear();
    for (const QString& name : operations) {
        auto* item = new QListWidgetItem(name, list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // With no current row, the first Move Down only selects row 0 and Move Up does nothing.
    list_->setCurrentRow(-1);
    dock();
    show();
    raise();
}

void TidyPanel::dock()
{
    const QRect r = dockedPanel(window_->size(), window_->logicalDpiX(), window_->logicalDpiY(), kPanelTwips,
                                kRightTwips, kBottomTwips);
    setGeometry(r);
    // The cover is found by its object name and stretched over the panel's whole rectangle.
    if (QWidget* cover = findChild<QWidget*>(QStringLiteral("Cmdfrm")))
        cover->setGeometry(rect());
}

QStringList TidyPanel::items() const
{
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        out << list_->item(i)->text();
    return out;
}

QStringList TidyPanel::tickedItems() const
{
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            out << list_->item(i)->text();
    return out;
}

void TidyPanel::setAllTicks(bool on)
{
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TidyPanel::exchange(int row, int other)
{
    QListWidgetItem* a = list_->item(row);
    QListWidgetItem* b = list_->item(other);
    const QString text = a->text();
    const Qt::CheckState tick = a->checkState();
    a->setText(b->text());
    a->setCheckState(b->checkState());
    b->setText(text);
    b->setCheckState(tick);
    // Only the texts and ticks are swapped. The current row then follows the moved entry, so
    // repeated presses keep moving it: Move Down on row 2 swaps rows 2 and 3 and makes row 3
    // current.
    list_->setCurrentRow(other);
}

void TidyPanel::click(Button b)
{
    // `currentRow` is -1 when nothing is current; `row > 0` then fails for Move Up.
    const int row = list_->currentRow();
    switch (b) {
    case TickAll:
        setAllTicks(true);
        break;
    case UntickAll:
        setAllTicks(false);
        break;
    case MoveDown:
        if (list_->count() == 0)
            break;
        if (row < 0)
            list_->setCurrentRow(0);  // no current item: the first becomes current
        else if (row + 1 < list_->count())
            exchange(row, row + 1);
        break;
    case MoveUp:
        if (row > 0)
            exchange(row, row - 1);
        break;
    case Apply:
        applyTicked();
        break;
    case Cancel:
        hide();
        break;
    }
}

void TidyPanel::applyTicked()
{
    // The ticked texts are taken first: the user may reorder or reopen the
    // list while the operations run.
    const QStringList ticked = tickedItems();
    // The QPointer becomes null if an operation deletes the panel, so the loop stops before it
    // touches `this` again.
    QPointer<TidyPanel> alive(this);
    for (const QString& name : ticked) {
        apply_(name);
        if (!alive)
            return;
    }
}

bool TidyPanel::eventFilter(QObject* o, QEvent* e)
{
    // A hidden panel is not moved; `open` docks it before it is shown.
    if (o == window_ && e->type() == QEvent::Resize && isVisible())
        dock();
    return QFrame::eventFilter(o, e);
}

void TidyPanel::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click(Apply);
        return;
    }
    QFrame::keyPressEvent(e);
}

namespace {

// An operation's name in the panel: the entry's caption without its last
// four characters (the accelerator such as "(&D)").
QString operationName(const Workbench& w, EntryId e) { return w.entryCaption(e).chopped(4); }

// "应用(&O)": one ticked operation, found by its list text.
void applyOperation(Workbench& w, const QString& name)
{
    // The first operation whose caption, minus its accelerator, equals the list text is run. A
    // text with no match does nothing.
    for (const TidyEntry& op : kTidyOperations) {
        if (operationName(w, op.entry) != name)
            continue;
        w.commands().run(op.entry);
        // Pending events are handled before the edit area is given its own text again through
        // `setText`.
        QCoreApplication::processEvents();
        EditArea& area = *w.editArea();
        area.setText(area.Text());
        return;
    }
}

void openPanel(Workbench& w)
{
    TidyPanel* p = w.feature<TidyPanel>();
    if (!p) {
        // The panel is built only on the first open; later opens reuse it and just refill the
        // list.
        p = new TidyPanel(&w, [&w](const QString& name) { runGuarded(w, [&] { applyOperation(w, name); }); });
        w.setFeature(p);
    }
    QStringList names;
    for (const TidyEntry& op : kTidyOperations)
        names << operationName(w, op.entry);
    p->open(names);
}

// Static registration that binds the CombinedReflow entry to `openPanel`.
const CommandInstaller install([](Workbench& w) { w.commands().set(entry::CombinedReflow, [&w] { openPanel(w); }); });

}  // namespace

}  // namespace moravel::app
