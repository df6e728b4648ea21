// The edit area: a QPlainTextEdit presented in the editor's text model.
//
// `Text` joins lines with CR LF and every position counts a line break as two
// characters; `SelStart`, `SelLength` and `SelText` read and write in those
// positions. Whatever is written in, each CR, LF or CR LF becomes one line
// break. Positions are mapped to the document with the block number (model =
// document position + number of the block), so reading a position or a line
// costs a block lookup, never a pass over the text.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

#include <functional>
#include <string>
#include <string_view>

#include "table/table_typing.h"
#include "text/file_codec.h"
#include "text_file.h"


namespace moravel::app {

class EditAreaLayout;

class EditArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit EditArea(QWidget* parent = nullptr);

    // The whole text, lines joined with CR LF.
    std::u16string Text() const;
    // Replaces the whole text; afterwards the caret is at 0 and nothing is
    // selected. Raises one change notification (0, old length, new length).
    void setText(std::u16string_view text);
    // Length of `Text` without building it.
    int TextLength() const;
    // `length` characters of `Text` from `pos` (clamped to the text).
    std::u16string TextRange(int pos, int length) const;

    // Start of the selection (the caret when nothing is selected).
    int SelStart() const;
    // Puts the caret at `pos` (clamped to the text) with nothing selected.
    void setSelStart(int pos);
    int SelLength() const;
    // Selects `n` characters from `SelStart` (clamped to the text); a
    // negative count changes nothing.
    void setSelLength(int n);
    std::u16string SelText() const;
    // Replaces the selection (or inserts at the caret); afterwards the caret
    // stands after the inserted text and nothing is selected.
    void setSelText(std::u16string_view text);

    // 0 wraps lines at the window edge; any other value (65535 in practice)
    // does not wrap. Wrapping never changes `Text`.
    int RightMargin() const { return rightMargin_; }
    void setRightMargin(int twips);

    // Line queries. Lines are display lines when wrapping is on. A position
    // or line of -1 means the caret's (the selection start's) line.
    int LineFromChar(int pos) const;
    int LineCount() const;
    // Position of the first character of `line`; -1 when there is no such line.
    int LineIndex(int line) const;
    struct CharRange {
        int cpMin = 0;
        int cpMax = 0;
    };
    CharRange GetSel() const;

    // Loads a text file by the file-encoding policy. On success the text is
    // replaced (one change notification), the encoding and the file name are
    // remembered; on failure nothing changes.
    LoadedFile LoadFile(const QString& path);
    // Writes the whole text in the remembered encoding (safe replace).
    SavedFile SaveFile(const QString& path);
    FileEncoding encoding() const { return encoding_; }
    void setEncoding(FileEncoding e);
    // The line breaks the file is written with (LoadFile keeps the file's;
    // new texts: CR LF). Changes raise encodingChanged too.
    LineBreaks lineBreaks() const { return lineBreaks_; }
    void setLineBreaks(LineBreaks b);
    // The file name the edit area itself keeps (set by LoadFile and SaveFile).
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    void SetFocus();

    // Position mapping between the model and the underlying document. A model
    // position between the CR and the LF of a break maps to the end of its
    // line, or to the start of the next line when `roundUp` is set.
    int toModel(int docPos) const;
    int toDoc(int modelPos, bool roundUp = false) const;

    // The text line (not the display line) holding model position `pos`
    // (clamped to the text): its start, its text and whether a line follows.
    TextLine lineAt(int pos) const;

    // Key presses reach this filter first (table-aware typing); returning
    // true consumes the key.
    void setKeyFilter(std::function<bool(QKeyEvent*)> filter) { keyFilter_ = std::move(filter); }
    // Text an input method commits reaches this filter first; returning true
    // means it typed the text itself. The composition still being shown
    // goes on to the control either way.
    void setCommitFilter(std::function<bool(const std::u16string&)> filter) { commitFilter_ = std::move(filter); }
    // Says whether a menu shortcut should take this key from the edit area.
    // Without it, keys the editor uses itself (Ctrl+A, Del, ...) stay here.
    void setMenuKeyTest(std::function<bool(const QKeyEvent*)> test) { menuKeyTest_ = std::move(test); }

signals:
    // After every change of the text, typed or written: `removed` characters
    // at `pos` were replaced by `added` characters, in model positions (the
    // new characters are `TextRange(pos, added)`).
    void changed(int pos, int removed, int added);
    // After every change of the caret or the selection.
    void selChanged();
    void encodingChanged();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    void onContentsChange(int from, int removed, int added);
    // Passes an input-method event that only changes the composition shown.
    void showComposition(QInputMethodEvent* e);
    void noteSelection();
    // Runs a write of our own: the document's own notifications are folded
    // into one change notification and one selection notification.
    template <class F> void ownWrite(int pos, int removed, F&& write);
    // Number of the block holding model position p (clamped to the text).
    int blockAtModel(int p) const;
    void ensureLaidOut(const QTextBlock& block) const;
    bool wrapping() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }

    EditAreaLayout* layout_ = nullptr;
    // The model text being written by setText, while its change
    // notification runs: `TextRange` reads it instead of the document.
    std::u16string_view written_;
    bool writing_ = false;
    int rightMargin_ = 0;
    int modelLength_ = 0;
    bool ownWrite_ = false;
    bool composing_ = false;
    // Stays in the block the caret was last in (moving with the text).
    QTextCursor caretBlock_;
    int lastAnchor_ = -1;
    int lastPosition_ = -1;
    FileEncoding encoding_ = FileEncoding::Gbk;
    LineBreaks lineBreaks_ = LineBreaks::CrLf;
    QString fileName_;
    std::function<bool(QKeyEvent*)> keyFilter_;
    std::function<bool(const std::u16string&)> commitFilter_;
    std::function<bool(const QKeyEvent*)> menuKeyTest_;
};

// The document form of a model text: CR LF, CR, LF and U+2029 become block
// separators; U+FDD0 and U+FDD1 (frame marks inside the document) become
// U+FFFD. `modelLength` is the length the text has in the model afterwards.
struct DocText {
    QString text;
    int modelLength = 0;
    // The model form of `text` is the input itself: it held no break other
    // than CR LF and no U+FDD0 or U+FDD1.
    bool inputIsModel = true;
};
DocText toDocText(std::u16string_view text);
// The model form of document text: every U+2029 becomes CR LF.
std::u16string fromDocText(QStringView text);

// The default face of the edit area: a monospaced CJK font in which every
// double-byte character is exactly twice as wide as an ASCII one.
QFont editAreaFont();

}  // namespace moravel::app
