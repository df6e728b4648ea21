/*
 * Builds the non-modal symbol palette. The current row of the group list fills a grid of label
 * cells. An event filter sends mouse hover and release on the cells, and focus and key presses on
 * the frame, to hoverCell and clickCell. `highlighted_` is the shared state: showGroup resets it,
 * hoverCell sets it, and refreshCells repaints every cell's style from it. A click inserts the
 * cell's symbol, repeated by the count box, in place of the edit area's selection. A static
 * installer binds the InsertSymbol command to showSymbolDialog.
 */
#include "dialogs/symbol_dialog.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "commands/command_guard.h"
#include "platform/dialog_style.h"
#include "edit/insert_commands.h"
#include "editor/edit_area.h"
#include "commands/single_dialog.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "menus/entries/edit.h"
#include "edit/text_command.h"
#include "commands/edit_area_text.h"
#include "commands/workbench.h"

namespace moravel::app {

namespace {

// Cells per grid row. Both the grid placement and the Up/Down step use it. For example, cell 23
// sits in row 2, column 3, and Up from it goes to cell 13.
constexpr int kColumns = 10;
// Converted to pixels at the dialog's vertical DPI, so the list keeps its physical height on any
// screen.
constexpr int kListHeightTwips = 2440;
constexpr std::u16string_view kHowTo = u"用鼠标单击即可插入，单击插入个数为：";
// refreshCells swaps these two style sheets, and only the cell whose index equals `highlighted_`
// gets the highlighted one.
constexpr char kPlainCell[] = "QLabel { background: transparent; border: none; }";
constexpr char kHighlightedCell[] = "QLabel { background: #00ff00; border: 1px solid black; }";

// Several families are given in order so the symbols still render where the first face is missing.
QFont paletteFont()
{
    QFont f(QStringLiteral("SimSun"));
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    f.setPointSize(12);
    return f;
}

// Out-of-range rows, including the -1 that currentRow gives with no current item, yield an empty
// entry instead of indexing past the group table.
std::u16string_view groupEntry(int row)
{
    const auto groups = symbolGroups();
    return row >= 0 && std::size_t(row) < groups.size() ? groups[std::size_t(row)] : std::u16string_view();
}

}  // namespace

SymbolDialog::SymbolDialog(Workbench& w)
    : QDialog(&w), w_(w)
{
    setObjectName(QStringLiteral("Frmfuho"));
    setWindowTitle(qs(u" 插入符号"));
    setWindowIcon(w.windowIcon());
    setModal(false);
    // Closing deletes the dialog, so its highlight and count do not survive a close.
    setAttribute(Qt::WA_DeleteOnClose);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Listfh"));
    for (std::u16string_view entry : symbolGroups())
        list_->addItem(toQString(entry));
    list_->setFixedHeight(pxFromTwips(kListHeightTwips, logicalDpiY()));

    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    // The palette takes the focus as one control: the arrow keys move the
    // highlight over the shown cells, Enter or Space inserts.
    frame_->setFocusPolicy(Qt::StrongFocus);
    // The frame's filter handles focus-in and key presses for the keyboard palette.
    frame_->installEventFilter(this);
    auto* grid = new QGridLayout(frame_);
    grid->setSpacing(2);
    const QFont font = paletteFont();
    // Square cells one line of the font high plus 6 px of margin; the preview is twice that side.
    const int side = QFontMetrics(font).height() + 6;
    for (int k = 0; k < kSymbolCells; ++k) {
        auto* cell = new QLabel(frame_);
        cell->setObjectName(QStringLiteral("Labfh%1").arg(k));
        cell->setFont(font);
        cell->setAlignment(Qt::AlignCenter);
        cell->setFixedSize(side, side);
        cell->setStyleSheet(QLatin1String(kPlainCell));
        cell->setAttribute(Qt::WA_Hover);
        // Each cell is filtered as well, for its enter, hover and mouse-release events.
        cell->installEventFilter(this);
        // A hidden cell keeps its place in the grid.
        QSizePolicy keep = cell->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        cell->setSizePolicy(keep);
        grid->addWidget(cell, k / kColumns, k % kColumns);
        cells_[std::size_t(k)] = cell;
    }

    auto* howTo = new QLabel(qs(kHowTo), this);
    howTo->setObjectName(QStringLiteral("Lblxd"));
    count_ = new QLineEdit(QStringLiteral("1"), this);
    count_->setObjectName(QStringLiteral("Txtgs"));
    // At most three typed characters reach symbolCount.
    count_->setMaxLength(3);
    count_->setFixedWidth(QFontMetrics(count_->font()).horizontalAdvance(QStringLiteral("0000")) + 12);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("Lblxs"));
    preview_->setFont(font);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::Box);
    preview_->setAutoFillBackground(true);
    preview_->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; }"));
    preview_->setFixedSize(side * 2, side * 2);
    auto* cancel = new QPushButton(qs(u"取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("Cmdexit1"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(howTo);
    bottom->addWidget(count_);
    bottom->addStretch();
    bottom->addWidget(preview_);
    bottom->addWidget(cancel);
    auto* right = new QVBoxLayout;
    right->addWidget(frame_);
    right->addLayout(bottom);
    auto* top = new QHBoxLayout(this);
    top->addWidget(list_);
    top->addLayout(right);
    makeFixedDialog(*this);
    list_->setFixedWidth(QFontMetrics(list_->font()).horizontalAdvance(qs(u" [制表符号]   ")) + 24);

    // Connected before setCurrentRow(0) so that the first group fills the cells while the dialog
    // is built.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { showGroup(row); });
    list_->setCurrentRow(0);
}

void SymbolDialog::showGroup(int row)
{
    const std::u16string_view entry = groupEntry(row);
    frame_->setTitle(toQString(symbolGroupCaption(entry)));
    // A new group has different cells, so any old highlight is dropped before the repaint.
    highlighted_ = -1;
    refreshCells();
}

// Rewrites text, visibility and style for every cell from the current group. Called on each hover,
// this clears the previous highlight as well.
void SymbolDialog::refreshCells()
{
    const std::u16string_view entry = groupEntry(list_->currentRow());
    for (int k = 0; k < kSymbolCells; ++k) {
        QLabel* cell = cells_[std::size_t(k)];
        cell->setText(toQString(symbolCell(entry, k)));
        cell->setVisible(symbolCellVisible(entry, k));
        cell->setStyleSheet(QLatin1String(k == highlighted_ ? kHighlightedCell : kPlainCell));
    }
}

void SymbolDialog::hoverCell(int k)
{
    if (k < 0 || k >= kSymbolCells)
        return;
    highlighted_ = k;
    refreshCells();
    // The preview shows symbolText of the cell's displayed text, which is the same string the
    // click inserts.
    preview_->setText(toQString(symbolText(toU16(cells_[std::size_t(k)]->text()))));
}

void SymbolDialog::clickCell(int k)
{
    // Hidden cells of a short group take no clicks.
    if (k < 0 || k >= kSymbolCells || !cells_[std::size_t(k)]->isVisible())
        return;
    // The click also moves the highlight and preview to the clicked cell.
    hoverCell(k);
    const std::u16string symbol = symbolText(toU16(cells_[std::size_t(k)]->text()));
    // symbolCount reads the count box's text, and symbolInsertion repeats the symbol that many
    // times.
    const std::u16string inserted = symbolInsertion(symbol, symbolCount(toU16(count_->text())));
    runGuarded(w_, [&] {
        // The selection is replaced by the built string; the lambda ignores the text it is given.
        runTextCommand(w_, {TextSource::Selection,
                            [&inserted](std::u16string_view) -> std::optional<std::u16string> { return inserted; },
                            WriteBack::Replace});
    });
}

// The palette from the keyboard: the highlight steps over hidden cells, and
// stays put at the palette's edges.
bool SymbolDialog::paletteKey(int key)
{
    // Steps are in cell indices: ±1 for Left and Right, ±kColumns for Up and Down.
    int step = 0;
    switch (key) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up: step = -kColumns; break;
    case Qt::Key_Down: step = kColumns; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter with no highlight inserts nothing but is still consumed.
        if (highlighted_ >= 0)
            clickCell(highlighted_);
        return true;
    default:
        // Other keys return false so the filter passes them on, and Tab still leaves the palette.
        return false;
    }
    // Walks from the highlight by `step` and stops at the first cell visible within the frame. If
    // none is found before an edge, the highlight stays. From -1, Right starts at 0 while Left
    // starts at -2, so the loop never runs. For example, from 5, Down tries 15, then 25, until a
    // visible cell is found.
    for (int k = highlighted_ + step; k >= 0 && k < kSymbolCells; k += step)
        if (cells_[std::size_t(k)]->isVisibleTo(frame_)) {
            hoverCell(k);
            break;
        }
    return true;
}

bool SymbolDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == frame_) {
        // The first focus-in with nothing highlighted puts the highlight on the first visible
        // cell, giving the arrow keys a start.
        if (e->type() == QEvent::FocusIn && highlighted_ < 0) {
            for (int k = 0; k < kSymbolCells; ++k)
                if (cells_[std::size_t(k)]->isVisibleTo(frame_)) {
                    hoverCell(k);
                    break;
                }
        } else if (e->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(e);
            // Only unmodified or keypad keys drive the palette, so Alt and Ctrl shortcuts reach
            // the dialog.
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
                if (paletteKey(key->key()))
                    return true;
        }
        return QDialog::eventFilter(watched, e);
    }
    // A watched cell is found by pointer in `cells_`, and its index is the position found.
    const auto it = std::find(cells_.begin(), cells_.end(), watched);
    if (it != cells_.end()) {
        const int k = int(it - cells_.begin());
        // Enter and HoverEnter can both arrive for one entry because the cells set WA_Hover.
        // Repeating hoverCell for the same cell only repaints.
        if (e->type() == QEvent::Enter || e->type() == QEvent::HoverEnter)
            hoverCell(k);
        else if (e->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            clickCell(k);
    }
    // Cell events are not consumed; the base filter still sees them.
    return QDialog::eventFilter(watched, e);
}

void showSymbolDialog(Workbench& w)
{
    // The factory runs only when raiseOrShow has no open SymbolDialog to bring up.
    raiseOrShow<SymbolDialog>(w, [&w] { return new SymbolDialog(w); });
}

namespace {
// The lambda binds entry::InsertSymbol on the given workbench to showSymbolDialog.
const CommandInstaller install([](Workbench& w) { w.commands().set(entry::InsertSymbol, [&w] { showSymbolDialog(w); }); });
}  // namespace

}  // namespace moravel::app
