// The edit area: a cell grid (cell_grid_painter.h) drawn over one text
// store (grid/text_store.h) and its line index (grid/line_index.h).
//
// It offers the editor's text model: `Text`
// joins lines with CR LF, every position counts a line break as two
// characters, and `SelStart`, `SelLength` and `SelText` read and write in
// those positions. Whatever is written in, each CR, LF, CR LF or U+2029
// becomes one CR LF line break. The text is held once: changes go to the
// store, the index updates the lines they touched, and the change
// notification carries the removed text (`removedText`) so that nothing
// else needs a copy of the text.
//
// Display lines: with wrapping on (`RightMargin` 0) a line wraps at the
// window edge into rows of whole cells; the line queries count those rows,
// from the widths of the lines without laying out any glyph.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QTextCharFormat>

class QTimer;

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/cell_grid_painter.h"
#include "grid/caret.h"
#include "grid/line_index.h"
#include "grid/row_slice.h"
#include "grid/text_store.h"
#include "table/table_typing.h"
#include "text/file_codec.h"
#include "text/lines.h"
#include "platform/text_file.h"

namespace moravel::app {

class ClipboardService;
// The index's own name is taken inside the class by the line query.
using GridLineIndex = moravel::LineIndex;

// Breaks in text written in: Qt hands over paragraphs with U+2029 between
// them, which the area holds as CR LF like every other break.
inline constexpr LineBreakChars kAreaBreaks = LineBreakChars::AlsoParagraphSeparator;

class EditArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit EditArea(QWidget* parent = nullptr);
    ~EditArea() override;

    std::u16string Text() const { return store_.text(); }
    // Replaces the whole text; the caret goes to 0 with nothing selected.
    void setText(std::u16string_view text);
    int TextLength() const { return int(store_.size()); }
    // `length` characters of `Text` from `pos` (cut to the text).
    std::u16string TextRange(int pos, int length) const { return store_.range(pos, length); }
    // The same as a view into the text, valid until the next change; copied
    // into `scratch` only when the range crosses the store's gap.
    std::u16string_view textView(std::int64_t pos, std::int64_t length, std::u16string& scratch) const
    {
        return store_.view(pos, length, scratch);
    }

    int SelStart() const { return int(caret_.selStart()); }
    // The caret: the end of the selection that moves (SelStart or its end).
    int caretPosition() const { return int(caret_.position()); }
    // Caret at `pos` (cut to the text; inside a CR LF, before it), nothing
    // selected.
    void setSelStart(int pos);
    int SelLength() const { return int(caret_.selLength()); }
    // Selects `n` characters from `SelStart` (an end inside a CR LF takes
    // the whole break); a negative count changes nothing.
    void setSelLength(int n);
    std::u16string SelText() const { return store_.range(SelStart(), SelLength()); }
    // Replaces the selection (or inserts at the caret); the caret then
    // stands after the inserted text with nothing selected.
    void setSelText(std::u16string_view text);
    // Replaces exactly `length` characters from `pos` by `text`, even where
    // no caret stands (between the halves of a surrogate pair; the change
    // then takes in the half beside it, written back as it was); the caret
    // then stands after the inserted text. Undo and Redo write through it.
    void replaceRange(int pos, int length, std::u16string_view text) { replace(pos, length, text); }

    // Replaces the whole text by `written` (breaks already CR LF), taking
    // over its buffer, and notifies; the index takes `measured` when that
    // measured this text, else reads it.
    void assignText(std::u16string written, LineIndex::Measure* measured = nullptr);

    int RightMargin() const { return rightMargin_; }
    void setRightMargin(int twips);

    // Line queries; lines are display rows when wrapping is on. -1 means
    // the caret's (the selection start's) line.
    int LineFromChar(int pos) const;
    int LineCount() const { return int(wrapping() ? index_.rowCount() : index_.lineCount()); }
    int LineIndex(int line) const;
    struct CharRange {
        int cpMin = 0;
        int cpMax = 0;
    };
    CharRange GetSel() const { return {SelStart(), SelStart() + SelLength()}; }

    // The file the text belongs to (editor/edit_area_file.h loads and saves
    // it): its encoding and line breaks are written back on saving.
    FileEncoding encoding() const { return encoding_; }
    void setEncoding(FileEncoding e);
    // The line breaks the file is written with (LoadFile keeps the file's;
    // new texts: CR LF). Changes raise encodingChanged too.
    LineBreaks lineBreaks() const { return lineBreaks_; }
    void setLineBreaks(LineBreaks b);
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    void SetFocus();

    bool overwriteMode() const { return overwrite_; }
    void setOverwriteMode(bool on);

    // The text line (not the display row) holding `pos` (cut to the text):
    // its start, its text and whether a line follows.
    TextLine lineAt(int pos) const;

    // The text the change being notified removed (valid while `changed` runs).
    const std::u16string& removedText() const { return removed_; }

    // Key presses reach this filter first; returning true consumes the key.
    void setKeyFilter(std::function<bool(QKeyEvent*)> filter) { keyFilter_ = std::move(filter); }
    // Says whether a menu shortcut should take this key from the edit area.
    void setMenuKeyTest(std::function<bool(const QKeyEvent*)> test) { menuKeyTest_ = std::move(test); }
    // Text committed by the input method reaches this filter first (the
    // same rules as typed keys); returning true means it typed the text
    // itself. The composition still being shown is drawn either way.
    void setCommitFilter(std::function<bool(const std::u16string&)> filter) { commitFilter_ = std::move(filter); }
    // Says how many units after `at` in `line` the preedit, `width` columns
    // wide, is shown over instead of pushing them on (none: 0 everywhere).
    using PreeditCover = std::function<std::size_t(std::u16string_view line, std::size_t at, int width)>;
    void setPreeditCover(PreeditCover cover) { preeditCover_ = std::move(cover); }
    // Moves the selected text to `pos` as one change (a drag inside the
    // area) and selects it there; a place inside the selection, or no
    // selection, changes nothing. Returns whether the text moved.
    bool moveSelectionTo(int pos);

    // The clipboard that copy, cut and paste (and Ctrl+C, Ctrl+X, Ctrl+V)
    // use (none: they do nothing).
    void setClipboard(ClipboardService* clipboard) { clipboard_ = clipboard; }
    // The selection to the clipboard; cut also removes it (one change).
    void copy();
    void cut();
    // The clipboard's text replaces the selection (one change).
    void paste();

    // Geometry of the grid, for hit testing and the input method.
    const CellGridPainter& grid() const { return *painter_; }
    void setGridFont(const QFont& font);
    // The position a click at `p` (viewport coordinates) puts the caret at:
    // the nearer edge of the cell under it, or with `nearest` false the
    // character in that cell.
    int positionAt(QPoint p, bool nearest = true) const;
    // The cell rectangle of the caret (or of `pos`), viewport coordinates.
    QRect caretRect() const { return cellRect(caret_.position()); }
    QRect cellRect(std::int64_t pos) const;
    // Wrap width in columns (0 when not wrapping).
    int wrapColumns() const { return index_.wrap(); }
    // What the input method asks: the caret's cell (where the candidate
    // window goes), the font, the caret's line and place in it.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // The preedit text the input method shows at the caret.
    const QString& preedit() const { return preedit_; }

signals:
    // After every change: `removed` characters at `pos` were replaced by
    // `added` characters (the new ones are `TextRange(pos, added)`).
    void changed(int pos, int removed, int added);
    void selChanged();
    void encodingChanged();
    // Insert was pressed (or the mode set): typing now overwrites or inserts.
    void overwriteModeChanged();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool wrapping() const { return rightMargin_ == 0; }
    // Replaces [pos, pos + removed) by `text` (breaks made CR LF), puts the
    // caret after it and notifies.
    void replace(std::int64_t pos, std::int64_t removed, std::u16string_view text);
    void setSelection(std::int64_t anchor, std::int64_t caret);
    // Takes the caret model's new state; a move shows the caret, scrolls to
    // it and reports the selection change.
    void applyCaret(const Caret& next);
    // The caret's line as shown while the input method composes.
    Composition composition() const;
    // The rectangle of `cell` in display row `row`, viewport coordinates.
    QRect gridCellRect(std::int64_t row, int cell) const;
    // Tells Qt's input method that the caret, the selection, the unfinished
    // text, the font or the area's place on screen changed.
    void informInputMethod();
    // The caret is drawn at once and blinks again from there (after every
    // move or change, so it never vanishes while the user works).
    void showCaret();
    // Drags the selection out (copy, or move when the target takes it).
    void startDrag();
    // Typing: the selection, or in overwrite mode the next character, gives
    // way to `text`.
    void typeText(std::u16string_view text);
    int rowAt(QPoint p) const;
    int columnOf(std::int64_t pos) const;
    std::int64_t displayRowOf(std::int64_t pos) const;
    std::int64_t displayRowCount() const;
    GridLineIndex::Row displayRow(std::int64_t row) const;
    void rewrap();
    // Counts the rows of the wide lines still estimated, a slice at a time
    // between events, the top row's text staying in place.
    void countRowsLater();
    void countRows();
    void updateScrollBars();
    void ensureCaretVisible();
    int visibleRows() const;

    TextStore store_;
    GridLineIndex index_;
    std::unique_ptr<CellGridPainter> painter_;
    Caret caret_;  // caret, anchor and the goal column of vertical motions
    int rightMargin_ = 0;
    bool overwrite_ = false;
    bool caretShown_ = false;
    QTimer* blink_ = nullptr;
    QTimer* counting_ = nullptr;
    // A press inside the selection may start a drag of it.
    bool dragPending_ = false;
    QPoint dragFrom_;
    // Where a text being dragged over the area would drop (-1: none).
    std::int64_t dropAt_ = -1;
    QString preedit_;
    int preeditCursor_ = 0;
    bool preeditCaretShown_ = true;
    // The input method's formats and the stretches of the preedit in them.
    std::vector<QTextCharFormat> preeditFormats_;
    std::vector<PreeditSegment> preeditSegments_;
    PreeditCover preeditCover_;
    std::u16string removed_;
    FileEncoding encoding_ = FileEncoding::Gbk;
    LineBreaks lineBreaks_ = LineBreaks::CrLf;
    QString fileName_;
    ClipboardService* clipboard_ = nullptr;
    std::function<bool(QKeyEvent*)> keyFilter_;
    std::function<bool(const QKeyEvent*)> menuKeyTest_;
    std::function<bool(const std::u16string&)> commitFilter_;
};

// The default face of the edit area: a monospaced CJK font in which every
// double-byte character is exactly twice as wide as an ASCII one.
QFont editAreaFont();

}  // namespace moravel::app
