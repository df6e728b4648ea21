// The edit area's document layout: the control's own plain-text layout,
// except that a change confined to one line, and the few lines a line break
// touches, are laid out here.
//
// The control's layout keeps the width of its widest line by line number;
// whenever that line is laid out again narrower it walks every line of the
// document to find the next widest. Typing in the widest line (every wrap
// of a growing line, every backspace at its end) then cost a pass over the
// whole document per key. This layout lays lines out exactly as the control
// does but keeps its own widest width, which only grows until the text is
// replaced or the view width changes: the horizontal scroll range may stay
// wider than the widest line after that line shrinks.
#pragma once

#include <QPlainTextDocumentLayout>

class QTextBlock;
class QTextDocument;

namespace moravel::app {

class EditAreaLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit EditAreaLayout(QTextDocument* document);

    // Lays out `block` unless it already has a layout (ensureBlockLayout
    // without the control's widest-line scan).
    void ensureLaidOut(const QTextBlock& block);
    // Frees what placing a caret in `block` keeps of its shaped text (its
    // glyphs, some fifty bytes a character) by laying the block out
    // again, which ends by freeing them.
    void dropShapes(const QTextBlock& block);
    QSizeF documentSize() const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void layOut(const QTextBlock& block);

    // The control's own count of blocks: its layout treats a change as
    // confined to one line only while the block count stays as it was.
    int blockCount_ = 1;
    qreal widest_ = 0;
    qreal lastWidth_ = -1;
};

}  // namespace moravel::app
