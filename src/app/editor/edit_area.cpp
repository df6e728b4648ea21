/*
 * Edits text held in a TextStore, with its breaks kept as CR LF, and shows it through a
 * CellGridPainter, one cell per GBK column. A GridLineIndex maps positions to lines and display
 * rows, and a Caret holds the selection. Nearly every change goes through replace, or assignText
 * for a whole new text. Each one updates the store, the index, the caret and the scroll bars, then
 * emits changed and selChanged and tells the input method. Keys, mouse, drag and drop, and input
 * method events end in replace or applyCaret. Row counts of wide lines are finished later, in
 * slices run from a zero-delay timer.
 */
#include "editor/edit_area.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "editor/edit_area_accessible.h"
#include "grid/cell_wrap.h"
#include "grid/row_slice.h"
#include "platform/services.h"
#include "text/code_points.h"
#include "text/gbk.h"
#include "text/lines.h"

namespace moravel::app {

namespace {

// The stretch of text the input method is given as the caret's context: the
// caret's line, but in a very long line only the part around the caret and
// the anchor, so that telling the input method after every key costs the
// same in any line. Never cut inside a surrogate pair.
struct Span {
    std::int64_t start = 0;
    std::int64_t end = 0;
};
// Example: in a line from 0 to 10000, with the caret and the anchor both at 5000, the span is 4000
// to 6000. It is cut to the line's own ends where the reach runs past them.
Span surroundingSpan(const TextStore& text, const GridLineIndex& index, const Caret& caret)
{
    // Units of text taken on each side of the selection.
    constexpr std::int64_t kReach = 1000;
    const std::int64_t line = index.lineOf(caret.position());
    const std::int64_t lineStart = index.lineStart(line);
    const std::int64_t lineEnd = lineStart + index.lineLength(line);
    // An anchor in another line is clamped so the span never leaves the caret's line.
    const std::int64_t anchor = std::clamp(caret.anchor(), lineStart, lineEnd);
    Span s{std::max(lineStart, std::min(anchor, caret.position()) - kReach),
           std::min(lineEnd, std::max(anchor, caret.position()) + kReach)};
    // A position at or past the end of the text is never a low half.
    auto isLow = [&](std::int64_t pos) { return pos < text.size() && text.at(pos) >= 0xDC00 && text.at(pos) <= 0xDFFF; };
    // A start on a low half would leave its high half outside, so the start steps back one unit to
    // take the pair whole.
    if (s.start > lineStart && isLow(s.start))
        --s.start;
    // An end on a low half would cut the pair after its high half, so the end takes in the low
    // half.
    if (s.end < lineEnd && isLow(s.end))
        ++s.end;
    return s;
}

// Blank pixels between the left edge of the area and the first column.
constexpr int kLeftPad = 4;

// Units of wide lines whose rows are counted at once after a load, a
// resize or an edit (a few milliseconds), and in each slice after that.
constexpr std::int64_t kCountAtOnce = std::int64_t(1) << 19;
constexpr std::int64_t kCountSlice = std::int64_t(1) << 18;


}  // namespace

// The families are tried in order, ending with the generic monospace one, and the style hint
// covers a system that has none of them.
QFont editAreaFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Noto Sans Mono CJK"),
                   QStringLiteral("monospace")});
    f.setStyleHint(QFont::Monospace);
    // An even pixel size keeps ASCII at exactly half the width of a
    // double-byte character.
    f.setPixelSize(16);
    return f;
}

// The index is reset on the empty store before rewrap, because rewrap reads the current row from
// the index.
EditArea::EditArea(QWidget* parent)
    : QAbstractScrollArea(parent), painter_(std::make_unique<CellGridPainter>(editAreaFont()))
{
    setObjectName(QStringLiteral("Text1"));
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    viewport()->setPalette(pal);
    viewport()->setBackgroundRole(QPalette::Base);
    // The vertical scroll bar stays, so that its coming and going never
    // changes the wrap width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAcceptDrops(true);
    // The caret blinks at the desktop's rate (a rate of 0: it stays).
    blink_ = new QTimer(this);
    blink_->setInterval(std::max(0, QApplication::cursorFlashTime() / 2));
    connect(blink_, &QTimer::timeout, this, [this] {
        caretShown_ = !caretShown_;
        // Only the band of the caret's row is repainted on each blink.
        viewport()->update(0, caretRect().y(), viewport()->width(), painter_->rowHeight());
    });
    // A single shot with no delay runs countRows once control returns to the event loop, so the
    // counting never holds up the edit that caused it.
    counting_ = new QTimer(this);
    counting_->setSingleShot(true);
    counting_->setInterval(0);
    connect(counting_, &QTimer::timeout, this, &EditArea::countRows);
    index_.setCountAtOnce(kCountAtOnce);
    store_.assign(std::u16string());
    index_.reset(store_);
    rewrap();
    makeAccessible(*this);
}

EditArea::~EditArea() = default;

// A new font changes the cell width, so the columns are rewrapped; the painter gets the default
// line spacing.
void EditArea::setGridFont(const QFont& font)
{
    painter_ = std::make_unique<CellGridPainter>(font);
    rewrap();
    viewport()->update();
    informInputMethod();
}

// ---- text and selection ------------------------------------------------

void EditArea::replace(std::int64_t pos, std::int64_t removed, std::u16string_view text)
{
    // Most texts written in have their breaks as CR LF already: written as
    // they are, without a copy.
    std::u16string mended;
    std::u16string_view written = text;
    // Example: a text with only LF breaks is rewritten with CR LF and written from `mended`.
    if (!hasOnlyCrLfBreaks(text, kAreaBreaks)) {
        mended = normalizeLineBreaks(text, kAreaBreaks);
        written = mended;
    }
    // Example: with 10 units stored, pos 12 and removed 5 become pos 10 and removed 0, an
    // insertion at the end.
    pos = std::clamp<std::int64_t>(pos, 0, store_.size());
    removed = std::clamp<std::int64_t>(removed, 0, store_.size() - pos);
    // A change whose edge lies between the halves of a pair, before or
    // after it (a write that cuts a pair, or joins two lone halves), takes
    // in the half beside it, written back unchanged: the change then covers
    // whole characters and the caret ends on a character's edge.
    const auto high = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto low = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    const std::int64_t end = pos + removed;
    // `before`: the unit before the change is a high half. `after`: the unit just past the removed
    // stretch is a low half.
    const bool before = pos > 0 && high(store_.at(pos - 1));
    const bool after = end < store_.size() && low(store_.at(end));
    // When nothing is written, the units that will meet at the edges are the store's own
    // neighbours across the removed stretch.
    const char16_t firstNew = !written.empty() ? written.front() : end < store_.size() ? store_.at(end) : u'\0';
    const char16_t lastNew = !written.empty() ? written.back() : pos > 0 ? store_.at(pos - 1) : u'\0';
    // Example: "a", H, L, "b" with replace(2, 1, u"x") cuts the pair, so `whole` is H + "x", pos
    // becomes 1, removed becomes 2, and the caret lands at 3.
    const bool takeBefore = before && ((pos < store_.size() && low(store_.at(pos))) || low(firstNew));
    const bool takeAfter = after && ((end > 0 && high(store_.at(end - 1))) || high(lastNew));
    if (takeBefore || takeAfter) {
        std::u16string whole;
        if (takeBefore)
            whole += store_.at(pos - 1);
        whole += written;
        if (takeAfter)
            whole += store_.at(end);
        mended = std::move(whole);
        written = mended;
        pos -= takeBefore ? 1 : 0;
        removed += (takeBefore ? 1 : 0) + (takeAfter ? 1 : 0);
    }
    // `text` may be a view of the text or of the last removed text: both
    // stay as they are until it is written.
    std::u16string gone = store_.range(pos, removed);
    // The removed text is copied first, and removed_ is overwritten only after the store has taken
    // `written`, since `written` may view removed_.
    store_.replace(pos, removed, written);
    removed_ = std::move(gone);
    // The index gets the removed units themselves, not only their count.
    index_.replaced(store_, pos, removed_, std::int64_t(written.size()));
    countRowsLater();
    // The caret closes up just after the written text, widened halves included.
    caret_.select(store_, pos + std::int64_t(written.size()), pos + std::int64_t(written.size()));
    caret_.forgetGoal();
    showCaret();
    updateScrollBars();
    ensureCaretVisible();
    viewport()->update();
    // The numbers are the change after widening: start, units removed, units added. removed_ holds
    // the removed text while the signal runs and is cleared after it.
    emit changed(int(pos), int(removed), int(written.size()));
    removed_.clear();
    emit selChanged();
    informInputMethod();
}

void EditArea::setText(std::u16string_view text)
{
    // A text whose breaks are all CR LF already is copied once; any other is normalised first.
    assignText(hasOnlyCrLfBreaks(text, kAreaBreaks) ? std::u16string(text) : normalizeLineBreaks(text, kAreaBreaks));
}

// `measured`, when given, is moved into the index in place of measuring the text again.
void EditArea::assignText(std::u16string written, LineIndex::Measure* measured)
{
    const std::int64_t oldLength = store_.size();
    // The old text stays in removed_ while changed(0, oldLength, added) is emitted; the caret then
    // returns to the start and both scroll bars to 0.
    removed_ = store_.take();
    const auto added = std::int64_t(written.size());
    store_.assign(std::move(written));
    if (measured)
        index_.reset(store_, std::move(*measured));
    else
        index_.reset(store_);
    countRowsLater();
    caret_ = Caret();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    emit changed(0, int(oldLength), int(added));
    removed_ = std::u16string();
    emit selChanged();
    informInputMethod();
}

void EditArea::setSelection(std::int64_t anchor, std::int64_t caret)
{
    Caret next = caret_;
    next.select(store_, anchor, caret);
    applyCaret(next);
}

// caret_ takes `next` even when nothing moved, so a changed goal column is kept. The repaint,
// signal and input method update run only for a real move.
void EditArea::applyCaret(const Caret& next)
{
    const bool moved = next.anchor() != caret_.anchor() || next.position() != caret_.position();
    caret_ = next;
    if (!moved)
        return;
    showCaret();
    ensureCaretVisible();
    viewport()->update();
    emit selChanged();
    informInputMethod();
}

void EditArea::setSelStart(int pos)
{
    Caret next = caret_;
    next.setSelStart(store_, pos);
    applyCaret(next);
}

void EditArea::setSelLength(int n)
{
    Caret next = caret_;
    next.setSelLength(store_, n);
    applyCaret(next);
}

void EditArea::setSelText(std::u16string_view text)
{
    replace(SelStart(), SelLength(), text);
}

// Example: in the line "abcd", with the caret at 1 and overwrite on, typing "XY" moves `end` from
// 1 to 3. That removes "bc" and gives "aXYd".
void EditArea::typeText(std::u16string_view text)
{
    std::int64_t pos = SelStart();
    std::int64_t removed = SelLength();
    if (overwrite_ && removed == 0) {
        // Each character typed (or committed by an input method) takes the
        // place of one character, up to the end of the line.
        std::int64_t end = pos;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A typed surrogate pair replaces one character, not two.
            if (splitsSurrogatePair(text, i))
                continue;  // the second half of a pair
            // Overwriting stops at a line break or at the end of the text, so the break is kept
            // and the rest of the text is written as an insertion.
            if (end >= store_.size() || isBreakAt(store_, end))
                break;
            end = nextPosition(store_, end);
        }
        removed = end - pos;
    }
    replace(pos, removed, text);
}

void EditArea::copy()
{
    // Nothing happens without a clipboard service or with an empty selection.
    if (clipboard_ && SelLength() > 0)
        clipboard_->setText(SelText());
}

void EditArea::cut()
{
    if (!clipboard_ || SelLength() == 0)
        return;
    clipboard_->setText(SelText());
    // The cut goes through replace, so it is one change like any other.
    replace(SelStart(), SelLength(), u"");
}

void EditArea::setOverwriteMode(bool on)
{
    // The signal is emitted only on a real change of mode.
    if (overwrite_ == on)
        return;
    overwrite_ = on;
    emit overwriteModeChanged();
}

void EditArea::paste()
{
    if (clipboard_)
        replace(SelStart(), SelLength(), clipboard_->text());
}

// ---- files ---------------------------------------------------------------

void EditArea::setEncoding(FileEncoding e)
{
    encoding_ = e;
    emit encodingChanged();
}

void EditArea::setLineBreaks(LineBreaks b)
{
    lineBreaks_ = b;
    emit encodingChanged();
}

// The position is clamped into the text first, so any int gives a line.
TextLine EditArea::lineAt(int pos) const
{
    const std::int64_t line = index_.lineOf(std::clamp<std::int64_t>(pos, 0, store_.size()));
    TextLine t;
    t.start = std::int32_t(index_.lineStart(line));
    t.text = store_.range(t.start, index_.lineLength(line));
    // `hasNext` tells whether another line follows this one.
    t.hasNext = line + 1 < index_.lineCount();
    return t;
}

void EditArea::SetFocus() { setFocus(Qt::OtherFocusReason); }

// ---- lines and rows ------------------------------------------------------

std::int64_t EditArea::displayRowOf(std::int64_t pos) const { return index_.rowOf(store_, pos); }

std::int64_t EditArea::displayRowCount() const { return index_.rowCount(); }

GridLineIndex::Row EditArea::displayRow(std::int64_t row) const { return index_.row(store_, row); }

int EditArea::LineFromChar(int pos) const
{
    // A negative `pos` stands for the selection's start. While wrapping the result counts display
    // rows, otherwise lines.
    const std::int64_t p = pos < 0 ? SelStart() : pos;
    return int(wrapping() ? index_.rowOf(store_, p) : index_.lineOf(p));
}

int EditArea::LineIndex(int line) const
{
    // A negative `line` stands for the caret's row or line; one past the count gives -1.
    if (line < 0)
        line = LineFromChar(-1);
    if (line >= LineCount())
        return -1;
    return int(wrapping() ? index_.row(store_, line).start : index_.lineStart(line));
}

void EditArea::setRightMargin(int twips)
{
    rightMargin_ = twips;
    rewrap();
    viewport()->update();
}

void EditArea::rewrap()
{
    // Example: an 804-pixel viewport with 8-pixel cells gives (804 - 4) / 8 = 100 columns. Never
    // fewer than 2 are used, and 0 means no wrapping.
    const int columns = wrapping() ? std::max(2, (viewport()->width() - kLeftPad) / painter_->cellWidth()) : 0;
    if (columns != index_.wrap()) {
        // The text at the top of the window stays there.
        const std::int64_t top = displayRow(verticalScrollBar()->value()).start;
        index_.setWrap(store_, columns);
        countRowsLater();
        // The range is updated before setValue, so the new top row is not clamped to the old
        // range.
        updateScrollBars();
        verticalScrollBar()->setValue(int(std::min<std::int64_t>(displayRowOf(top), INT32_MAX)));
    }
    // Runs even when the columns are unchanged, since a resize can change the number of visible
    // rows.
    updateScrollBars();
}

void EditArea::countRowsLater()
{
    // Several edits before the timer fires share one pending run.
    if (index_.pending() > 0 && !counting_->isActive())
        counting_->start();
}

// Each run counts at most kCountSlice units and restarts the timer until the index reports it is
// done. The text at the top of the window stays where it was as estimates turn into counts.
void EditArea::countRows()
{
    const std::int64_t top = displayRow(verticalScrollBar()->value()).start;
    const bool done = index_.settle(store_, kCountSlice);
    updateScrollBars();
    verticalScrollBar()->setValue(int(std::min<std::int64_t>(displayRowOf(top), INT32_MAX)));
    if (!done)
        counting_->start();
}

// Whole rows only, and at least one, so paging and scroll ranges stay positive.
int EditArea::visibleRows() const { return std::max(1, viewport()->height() / painter_->rowHeight()); }

void EditArea::updateScrollBars()
{
    const int rows = int(std::min<std::int64_t>(displayRowCount(), INT32_MAX));
    // The largest scroll value puts the last row at the bottom of the window.
    verticalScrollBar()->setRange(0, std::max(0, rows - visibleRows()));
    verticalScrollBar()->setPageStep(visibleRows());
    verticalScrollBar()->setSingleStep(1);
    const int cw = painter_->cellWidth();
    // One cell more than the widest line leaves room for the caret after its last column. Example:
    // widest 120 with 8-pixel cells, an 800-pixel viewport and the 4-pixel pad gives a range up to
    // 172.
    const int contentWidth = wrapping() ? 0 : int(std::min<std::int64_t>(std::int64_t(index_.widest() + 1) * cw, INT32_MAX));
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth + kLeftPad - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(cw);
}

int EditArea::columnOf(std::int64_t pos) const { return moravel::columnOf(store_, index_, pos); }

// The rectangle is in viewport coordinates and lies above or below the viewport when the position
// is scrolled out.
QRect EditArea::cellRect(std::int64_t pos) const
{
    const int cw = painter_->cellWidth();
    const int rh = painter_->rowHeight();
    const std::int64_t row = displayRowOf(pos);
    const int y = int(row - verticalScrollBar()->value()) * rh;
    const int x = kLeftPad + columnOf(pos) * cw - horizontalScrollBar()->value();
    // A character takes its GBK width in cells (two for double-byte). The end of the text and a
    // break take one cell.
    const int cells = pos < store_.size() && !isBreakAt(store_, pos) ? gbWidth(store_.at(pos)) : 1;
    return {x, y, cells * cw, rh};
}

// Example: scrolled to row 10 with 20-pixel rows, y = 45 gives row 12. A point above the viewport
// gives the row before the top, and the result is clamped to the rows that exist.
int EditArea::rowAt(QPoint p) const
{
    const int rh = painter_->rowHeight();
    return int(std::clamp<std::int64_t>(verticalScrollBar()->value() + (p.y() < 0 ? -1 : p.y() / rh), 0,
                                        displayRowCount() - 1));
}

int EditArea::positionAt(QPoint p, bool nearest) const
{
    // The column is fractional, so positionAtColumn can tell which half of a cell was hit when
    // `nearest` is set.
    const qreal column = qreal(p.x() - kLeftPad + horizontalScrollBar()->value()) / painter_->cellWidth();
    return int(positionAtColumn(store_, index_, rowAt(p), column, nearest));
}

void EditArea::ensureCaretVisible()
{
    // The view moves only as far as needed: the caret row becomes either the top or the bottom
    // visible row.
    const std::int64_t row = displayRowOf(caret_.position());
    QScrollBar* v = verticalScrollBar();
    if (row < v->value())
        v->setValue(int(row));
    else if (row >= v->value() + visibleRows())
        v->setValue(int(row - visibleRows() + 1));
    // With wrapping there is no horizontal scrolling. Otherwise the view jumps so the caret has
    // four cells of room on the side it moved toward.
    if (!wrapping()) {
        const int cw = painter_->cellWidth();
        const int x = columnOf(caret_.position()) * cw;
        QScrollBar* h = horizontalScrollBar();
        if (x < h->value())
            h->setValue(std::max(0, x - 4 * cw));
        else if (kLeftPad + x + cw > h->value() + viewport()->width())
            h->setValue(kLeftPad + x + 4 * cw - viewport()->width());
    }
}

void EditArea::keyPressEvent(QKeyEvent* e)
{
    // The key filter sees every key first and may consume it.
    if (keyFilter_ && keyFilter_(e))
        return;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // Each motion starts from a copy of the caret, so applyCaret can compare old and new. Shift
    // extends the selection.
    auto move = [&](Motion motion, std::int64_t pageRows = 1) {
        Caret next = caret_;
        next.move(store_, index_, motion, shift, pageRows);
        applyCaret(next);
    };
    switch (e->key()) {
    case Qt::Key_Left:
        move(ctrl ? Motion::WordLeft : Motion::Left);
        return;
    case Qt::Key_Right:
        move(ctrl ? Motion::WordRight : Motion::Right);
        return;
    case Qt::Key_Up:
        move(Motion::Up);
        return;
    case Qt::Key_Down:
        move(Motion::Down);
        return;
    case Qt::Key_PageUp:
        // The view scrolls by a page first, then the caret moves by the same number of rows.
        verticalScrollBar()->setValue(verticalScrollBar()->value() - visibleRows());
        move(Motion::PageUp, visibleRows());
        return;
    case Qt::Key_PageDown:
        verticalScrollBar()->setValue(verticalScrollBar()->value() + visibleRows());
        move(Motion::PageDown, visibleRows());
        return;
    case Qt::Key_Home:
        move(ctrl ? Motion::TextStart : Motion::RowStart);
        return;
    case Qt::Key_End:
        move(ctrl ? Motion::TextEnd : Motion::RowEnd);
        return;
    case Qt::Key_Backspace:
        // With no selection, Backspace removes from the previous position to the caret, and Delete
        // from the caret to the next position.
        if (SelLength() > 0)
            replace(SelStart(), SelLength(), u"");
        else if (caret_.position() > 0)
            replace(previousPosition(store_, caret_.position()),
                    caret_.position() - previousPosition(store_, caret_.position()), u"");
        return;
    case Qt::Key_Delete:
        if (SelLength() > 0)
            replace(SelStart(), SelLength(), u"");
        else if (caret_.position() < store_.size())
            replace(caret_.position(), nextPosition(store_, caret_.position()) - caret_.position(), u"");
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter and Shift+Enter both make the ordinary line break.
        replace(SelStart(), SelLength(), u"\r\n");
        return;
    case Qt::Key_Insert:
        // Insert toggles overwrite only without modifiers. With any modifier it goes on to the
        // shortcut checks below.
        if (e->modifiers() == Qt::NoModifier) {
            setOverwriteMode(!overwrite_);
            return;
        }
        break;
    default:
        break;
    }
    if (e->matches(QKeySequence::SelectAll)) {
        setSelection(0, store_.size());
        return;
    }
    if (e->matches(QKeySequence::Copy))
        return copy();
    if (e->matches(QKeySequence::Cut))
        return cut();
    if (e->matches(QKeySequence::Paste))
        return paste();
    const QString t = e->text();
    // Its first character whole: a key may bring one outside the BMP.
    const char32_t first = t.isEmpty() ? 0 : char32_t(t.toUcs4().front());
    // Printable text or a tab is typed unless Ctrl is held; everything else goes to the base
    // class.
    if (!t.isEmpty() && !ctrl && (QChar::isPrint(first) || first == U'\t')) {
        typeText(std::u16string_view(reinterpret_cast<const char16_t*>(t.utf16()), std::size_t(t.size())));
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

// ---- mouse -----------------------------------------------------------------

void EditArea::mousePressEvent(QMouseEvent* e)
{
    // Only the left button places the caret or starts a selection.
    if (e->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(e);
    setFocus(Qt::MouseFocusReason);
    // A click ends the composition, as in Qt's text widgets: the input
    // method commits what it shows where it stands, or, where it keeps it,
    // the area drops it.
    if (!preedit_.isEmpty())
        QGuiApplication::inputMethod()->commit();
    if (!preedit_.isEmpty()) {
        preedit_.clear();
        preeditFormats_.clear();
        preeditSegments_.clear();
        viewport()->update();
    }
    // The goal column is dropped so later Up and Down moves start from the clicked column.
    const std::int64_t pos = positionAt(e->position().toPoint());
    caret_.forgetGoal();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (!shift && SelLength() > 0 && pos >= SelStart() && pos < SelStart() + SelLength()) {
        // Inside the selection: a drag of it may follow; a click clears it.
        dragPending_ = true;
        dragFrom_ = e->position().toPoint();
        return;
    }
    // Shift extends from the current anchor; a plain click closes the selection at the clicked
    // position.
    setSelection(shift ? caret_.anchor() : pos, pos);
}

void EditArea::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(e);
    if (dragPending_) {
        // A drag starts only once the pointer has travelled the desktop's drag distance. Until
        // then the press may still turn out to be a click.
        if ((e->position().toPoint() - dragFrom_).manhattanLength() >= QApplication::startDragDistance()) {
            dragPending_ = false;
            startDrag();
        }
        return;
    }
    // A left-button drag outside a pending text drag extends the selection from its anchor.
    setSelection(caret_.anchor(), positionAt(e->position().toPoint()));
}

void EditArea::mouseReleaseEvent(QMouseEvent* e)
{
    // A press inside the selection that never became a drag is a click, so the selection closes
    // there.
    if (e->button() == Qt::LeftButton && dragPending_) {
        dragPending_ = false;
        const std::int64_t pos = positionAt(e->position().toPoint());
        setSelection(pos, pos);
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(e);
}

// ---- drag and drop -----------------------------------------------------------

void EditArea::startDrag()
{
    const std::int64_t from = SelStart();
    const std::u16string text = SelText();
    auto* mime = new QMimeData;
    mime->setText(QString::fromStdU16String(text));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // exec returns only when the drop is over, and a drop inside this area has already run
    // dropEvent by then.
    const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // A move into another program takes the text away from here; a move
    // inside this area was made by the drop itself.
    if (done == Qt::MoveAction && drag->target() != viewport() && store_.range(from, std::int64_t(text.size())) == text)
        replace(from, std::int64_t(text.size()), u"");
}

// Example: in "abcdef" with "ab" selected and a drop at 4, replace(0, 4, "cd" + "ab") gives
// "cdabef" and selects 2 to 4. Drops on or inside the selection, or with an empty selection,
// return false and change nothing.
bool EditArea::moveSelectionTo(int pos)
{
    const std::int64_t selA = SelStart();
    const std::int64_t selB = selA + SelLength();
    const std::int64_t at = std::clamp<std::int64_t>(pos, 0, store_.size());
    if (selA == selB || (at >= selA && at <= selB) || isBreakAt(store_, at - 1))
        return false;
    // The selection and the text between it and the new place are rewritten
    // as one change, so one Undo takes the move back.
    const std::u16string moved = store_.range(selA, selB - selA);
    const auto n = std::int64_t(moved.size());
    if (at < selA) {
        replace(at, selB - at, moved + store_.range(at, selA - at));
        setSelection(at, at + n);
    } else {
        replace(selA, at - selA, store_.range(selB, at - selB) + moved);
        setSelection(at - n, at);
    }
    return true;
}

void EditArea::dragEnterEvent(QDragEnterEvent* e)
{
    // Only drags that carry text are taken.
    if (!e->mimeData()->hasText())
        return QAbstractScrollArea::dragEnterEvent(e);
    e->acceptProposedAction();
}

void EditArea::dragMoveEvent(QDragMoveEvent* e)
{
    if (!e->mimeData()->hasText())
        return QAbstractScrollArea::dragMoveEvent(e);
    // dropAt_ places the two-pixel drop mark that paintEvent draws.
    dropAt_ = positionAt(e->position().toPoint());
    viewport()->update();
    e->acceptProposedAction();
}

void EditArea::dragLeaveEvent(QDragLeaveEvent* e)
{
    dropAt_ = -1;
    viewport()->update();
    QAbstractScrollArea::dragLeaveEvent(e);
}

void EditArea::dropEvent(QDropEvent* e)
{
    dropAt_ = -1;
    if (!e->mimeData()->hasText())
        return QAbstractScrollArea::dropEvent(e);
    const std::int64_t at = positionAt(e->position().toPoint());
    // A move from this area's own selection becomes a rewrite of the text in place. A refused move
    // changes nothing, and startDrag removes nothing because the target is this viewport.
    const bool moveHere = e->source() == this && e->dropAction() == Qt::MoveAction && SelLength() > 0;
    if (moveHere) {
        e->acceptProposedAction();
        moveSelectionTo(int(at));
        return;
    }
    e->acceptProposedAction();
    // A copy from this area is reported as a copy, so startDrag keeps the source text.
    if (e->source() == this)
        e->setDropAction(Qt::CopyAction);
    replace(at, 0, e->mimeData()->text().toStdU16String());
    // replace leaves the caret after the inserted text, so this selects exactly what was dropped.
    setSelection(at, caret_.position());
    setFocus(Qt::OtherFocusReason);
}

void EditArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseDoubleClickEvent(e);
    // With `nearest` false the position is the character under the pointer, not the nearest edge,
    // so the word hit is the one selected.
    const std::int64_t pos = positionAt(e->position().toPoint(), false);
    setSelection(wordStart(store_, index_, pos), wordEnd(store_, pos));
}

// ---- input method ----------------------------------------------------------

void EditArea::inputMethodEvent(QInputMethodEvent* e)
{
    const std::u16string commit = e->commitString().toStdU16String();
    // The commit filter may take the committed text; otherwise it is typed like keys, with
    // overwrite applying.
    if (!commit.empty() && !(commitFilter_ && commitFilter_(commit)))
        typeText(commit);
    preedit_ = e->preeditString();
    // Without a Cursor attribute, the composition caret sits at the end of the preedit. An
    // attribute of length 0 hides it.
    preeditCursor_ = int(preedit_.size());
    preeditCaretShown_ = true;
    preeditFormats_.clear();
    preeditSegments_.clear();
    for (const QInputMethodEvent::Attribute& a : e->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = a.start;
            preeditCaretShown_ = a.length != 0;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat f = a.value.value<QTextFormat>().toCharFormat();
            // Each valid format with a positive length becomes a segment whose third field indexes
            // preeditFormats_.
            if (f.isValid() && a.length > 0) {
                preeditSegments_.push_back({a.start, a.length, int(preeditFormats_.size())});
                preeditFormats_.push_back(f);
            }
        }
    }
    showCaret();
    viewport()->update();
    e->accept();
    informInputMethod();
}

QVariant EditArea::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        // While composing: the input method's caret inside the preedit.
        const Composition comp = composition();
        // Rectangles are moved by the viewport's offset, since the input method asks in this
        // widget's coordinates.
        const QRect r = comp.active() ? gridCellRect(comp.caretRow(), comp.caretCell()) : caretRect();
        return QRectF(r.translated(viewport()->pos()));
    }
    case Qt::ImAnchorRectangle:
        return QRectF(cellRect(caret_.anchor()).translated(viewport()->pos()));
    case Qt::ImFont:
        return painter_->font();
    case Qt::ImCursorPosition:
        // Both positions count from the span's start, so they match the text sent for
        // ImSurroundingText.
        return int(caret_.position() - surroundingSpan(store_, index_, caret_).start);
    case Qt::ImAnchorPosition: {
        const Span s = surroundingSpan(store_, index_, caret_);
        // An anchor outside the span is clamped to its nearest edge.
        return int(std::clamp<std::int64_t>(caret_.anchor(), s.start, s.end) - s.start);
    }
    case Qt::ImSurroundingText: {
        const Span s = surroundingSpan(store_, index_, caret_);
        return QString::fromStdU16String(store_.range(s.start, s.end - s.start));
    }
    case Qt::ImCurrentSelection:
        return QString::fromStdU16String(SelText());
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// An empty preedit gives an inactive Composition. `cover` comes from preeditCover_, given the
// caret's line, the caret's offset in it and the preedit's GBK length.
Composition EditArea::composition() const
{
    if (preedit_.isEmpty())
        return {};
    const std::u16string preedit = preedit_.toStdU16String();
    std::size_t cover = 0;
    if (preeditCover_) {
        const TextLine line = lineAt(int(caret_.position()));
        cover = preeditCover_(line.text, std::size_t(caret_.position() - line.start), gbLen(preedit));
    }
    return Composition(store_, index_, caret_.position(), preedit, preeditCursor_, preeditSegments_, cover);
}

QRect EditArea::gridCellRect(std::int64_t row, int cell) const
{
    const int cw = painter_->cellWidth();
    const int rh = painter_->rowHeight();
    return {kLeftPad + cell * cw - horizontalScrollBar()->value(), int(row - verticalScrollBar()->value()) * rh, cw,
            rh};
}

// ---- events ------------------------------------------------------------------

bool EditArea::event(QEvent* e)
{
    // Tab and Shift+Tab are typed here (and go to the key filter), never
    // used to move the focus.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tab and Backtab are handled here, before Qt's focus handling sees them.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A key the menu claims is ignored here, so the menu's shortcut runs.
        if (menuKeyTest_ && menuKeyTest_(k)) {
            e->ignore();  // the menu's shortcut runs instead
            return true;
        }
        // Keys the edit area uses itself stay here.
        if (k->matches(QKeySequence::SelectAll) || k->matches(QKeySequence::Copy) ||
            k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Paste) || k->key() == Qt::Key_Delete ||
            k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Home || k->key() == Qt::Key_End ||
            k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Up ||
            k->key() == Qt::Key_Down || (!k->text().isEmpty() && k->text().at(0).isPrint() &&
                                         !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))) {
            // Accepting the override makes Qt send the key as an ordinary key press here, in place
            // of firing a shortcut.
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void EditArea::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    rewrap();
    informInputMethod();
}

void EditArea::scrollContentsBy(int, int)
{
    // Any scroll moves every row, so the whole viewport is repainted, and the caret's screen
    // position is sent again.
    viewport()->update();
    informInputMethod();
}

void EditArea::informInputMethod()
{
    // Frameworks that do not ask on every key (ibus) place their candidate
    // window only where they were last told the caret is.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput | Qt::ImFont);
}

void EditArea::showCaret()
{
    // The blink restarts so the caret stays lit right after each move or edit; with interval 0 it
    // is never started.
    caretShown_ = true;
    if (hasFocus() && blink_->interval() > 0)
        blink_->start();
}

void EditArea::focusInEvent(QFocusEvent* e)
{
    showCaret();
    viewport()->update();
    QAbstractScrollArea::focusInEvent(e);
    informInputMethod();
}

void EditArea::focusOutEvent(QFocusEvent* e)
{
    // Without focus the caret is hidden and stops blinking.
    caretShown_ = false;
    blink_->stop();
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(e);
}

void EditArea::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const int cw = painter_->cellWidth();
    const int rh = painter_->rowHeight();
    const int xOff = kLeftPad - horizontalScrollBar()->value();
    const std::int64_t first = verticalScrollBar()->value();
    const QColor text = viewport()->palette().color(QPalette::Text);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlighted = palette().color(QPalette::HighlightedText);
    const std::int64_t caretRow = displayRowOf(caret_.position());
    const Composition comp = composition();
    // A segment's format is looked up by its index in preeditFormats_.
    auto format = [&](const SegmentCells& g) -> const QTextCharFormat& { return preeditFormats_[std::size_t(g.format)]; };
    std::u16string scratch;
    // Rows of lines still estimated are counted as they are drawn, which
    // can only add rows.
    for (std::int64_t r = first; r < displayRowCount() + comp.extraRows(); ++r) {
        const int y = int(r - first) * rh;
        if (y >= viewport()->height())
            break;
        const RowSlice row = sliceRow(store_, index_, r, caret_, comp, scratch);
        auto cells = [&](CellRange c) { return QRect(xOff + c.from * cw, y, (c.to - c.from) * cw, rh); };
        // Backgrounds come before any text, so the text is drawn over them.
        if (!row.selection.empty())
            p.fillRect(cells(row.selection), highlight);
        for (const SegmentCells& g : row.segments)
            if (format(g).background().style() != Qt::NoBrush)
                p.fillRect(cells(g.cells), format(g).background());
        // Only the part of a long unwrapped line that can be seen is drawn.
        VisibleRun run{0, row.shown.size(), 0};
        if (!wrapping()) {
            // Example: scrolled 804 pixels with 8-pixel cells, xOff is -800 and firstCell is 100.
            // An 800-pixel viewport then draws cells 100 to 202, with two spare for cells cut at
            // the edges.
            const int firstCell = -xOff / cw;
            run = visibleRun(row.shown, firstCell, firstCell + viewport()->width() / cw + 2);
        }
        const std::u16string_view seen = row.shown.substr(run.from, run.count);
        painter_->paintRow(p, xOff + run.fromCell * cw, y, seen, text);
        if (!row.selectedText.empty()) {
            // Selected characters again, in the highlighted colour.
            p.save();
            // Clipping to the selected cells lets the whole row be drawn again, showing only the
            // selected part in the highlight text colour.
            p.setClipRect(cells(row.selectedText));
            painter_->paintRow(p, xOff, y, row.plain, highlighted);
            p.restore();
        }
        // The preedit in the input method's formats; with none, underlined.
        if (preeditSegments_.empty() && !row.preedit.empty())
            p.fillRect(xOff + row.preedit.from * cw, y + rh - 2, (row.preedit.to - row.preedit.from) * cw, 1, text);
        for (const SegmentCells& g : row.segments) {
            const QTextCharFormat& f = format(g);
            QColor ink = text;
            // A segment with its own text colour gets its cells cleared to its background, or to
            // the base colour, and the row's text drawn again clipped to them.
            if (f.foreground().style() != Qt::NoBrush) {
                ink = f.foreground().color();
                p.save();
                p.setClipRect(cells(g.cells));
                p.fillRect(cells(g.cells), f.background().style() != Qt::NoBrush ? f.background().color()
                                                                                : viewport()->palette().color(QPalette::Base));
                painter_->paintRow(p, xOff + run.fromCell * cw, y, seen, ink);
                p.restore();
            }
            if (f.fontUnderline() || f.underlineStyle() != QTextCharFormat::NoUnderline) {
                const QColor line = f.underlineColor().isValid() ? f.underlineColor() : ink;
                p.fillRect(xOff + g.cells.from * cw, y + rh - 2, (g.cells.to - g.cells.from) * cw, 1, line);
            }
        }
    }
    // The drop mark is a two-pixel bar at the left of the cell where a drop would land.
    if (dropAt_ >= 0) {
        const QRect c = cellRect(dropAt_);
        p.fillRect(c.x(), c.y(), 2, c.height(), text);
    }
    if (caretShown_ && hasFocus()) {
        if (comp.active()) {
            // The input method's caret inside the preedit, where it shows one.
            const QRect c = gridCellRect(comp.caretRow(), comp.caretCell());
            // The composition caret is drawn only when the input method shows one and its row is
            // not above the top.
            if (preeditCaretShown_ && comp.caretRow() >= first)
                p.fillRect(c.x(), c.y(), 2, c.height(), text);
        } else if (caretRow >= first) {
            const QRect c = caretRect();
            // In overwrite mode the caret fills the whole cell of the character it would replace;
            // otherwise it is a two-pixel bar.
            p.fillRect(c.x(), c.y(), overwrite_ ? c.width() : 2, c.height(), text);
        }
    }
}

}  // namespace moravel::app
