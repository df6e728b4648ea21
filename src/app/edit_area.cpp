#include "edit_area.h"

#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>

#include "edit_area_layout.h"

namespace moravel::app {

namespace {

constexpr char16_t kBlockSeparator = 0x2029;

}  // namespace

DocText toDocText(std::u16string_view s)
{
    DocText r;
    r.text.resize(static_cast<qsizetype>(s.size()));
    QChar* out = r.text.data();
    qsizetype n = 0;
    long long breaks = 0;
    bool changed = false;
    const std::size_t size = s.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t c = s[i];
        // Everything but CR, LF, U+2029, U+FDD0 and U+FDD1 is taken as it is.
        if (c > u'\r' && c != kBlockSeparator && (c & 0xFFFE) != 0xFDD0) {
            out[n++] = QChar(c);
            continue;
        }
        if (c == u'\r') {
            if (i + 1 < size && s[i + 1] == u'\n')
                ++i;
            else
                changed = true;
            out[n++] = QChar(kBlockSeparator);
            ++breaks;
        } else if (c == u'\n' || c == kBlockSeparator) {
            out[n++] = QChar(kBlockSeparator);
            ++breaks;
            changed = true;
        } else if (c == 0xFDD0 || c == 0xFDD1) {
            out[n++] = QChar(0xFFFD);
            changed = true;
        } else {
            out[n++] = QChar(c);
        }
    }
    r.text.truncate(n);
    r.modelLength = static_cast<int>(std::min<long long>(n + breaks, INT_MAX));
    r.inputIsModel = !changed;
    return r;
}

std::u16string fromDocText(QStringView text)
{
    const auto breaks = std::count(text.begin(), text.end(), QChar(kBlockSeparator));
    std::u16string out;
    out.resize(static_cast<std::size_t>(text.size() + breaks));
    char16_t* o = out.data();
    for (QChar c : text) {
        if (c.unicode() == kBlockSeparator) {
            *o++ = u'\r';
            *o++ = u'\n';
        } else {
            *o++ = c.unicode();
        }
    }
    return out;
}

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

EditArea::EditArea(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Text1"));
    // A document of our own, laid out by EditAreaLayout (set up as the
    // control sets up its default document).
    auto* doc = new QTextDocument(this);
    layout_ = new EditAreaLayout(doc);
    doc->setDocumentLayout(layout_);
    layout_->setPaintDevice(viewport());
    doc->setDefaultFont(font());
    setDocument(doc);
    caretBlock_ = QTextCursor(doc);
    setFont(editAreaFont());
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The vertical scroll bar stays: one that appears or goes as the text
    // grows past the window or shrinks back changes the wrapping width, and
    // every line of the document is laid out anew.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabStopDistance(8 * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
    connect(document(), &QTextDocument::contentsChange, this, &EditArea::onContentsChange);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &EditArea::noteSelection);
    connect(this, &QPlainTextEdit::selectionChanged, this, &EditArea::noteSelection);
}

int EditArea::TextLength() const
{
    const QTextDocument* d = document();
    return d->characterCount() + d->blockCount() - 2;
}

std::u16string EditArea::Text() const { return fromDocText(document()->toRawText()); }

int EditArea::toModel(int docPos) const
{
    const QTextDocument* d = document();
    docPos = std::clamp(docPos, 0, d->characterCount() - 1);
    return docPos + d->findBlock(docPos).blockNumber();
}

int EditArea::blockAtModel(int p) const
{
    // Block b starts at model position (its document position + b); the one
    // holding p is the last that starts at or before p.
    const QTextDocument* d = document();
    const int docEnd = d->characterCount() - 1;
    const auto startsAtOrBefore = [p](const QTextBlock& b) { return b.position() + b.blockNumber() <= p; };
    // The block at document position p - b for a guess b: starting from the
    // block at p, this lands on or right next to the answer after a step or
    // two whenever lines are longer than a character or so.
    const auto blockAt = [&](int b) { return d->findBlock(std::clamp(p - b, 0, docEnd)).blockNumber(); };
    const int upper = blockAt(0);
    int guess = upper;
    for (int i = 0; i < 3; ++i) {
        const int next = blockAt(guess);
        if (next == guess)
            break;
        guess = next;
    }
    QTextBlock b = d->findBlockByNumber(guess);
    for (int step = 0; step < 8 && b.isValid(); ++step) {
        if (!startsAtOrBefore(b)) {
            b = b.previous();
            continue;
        }
        const QTextBlock next = b.next();
        if (next.isValid() && startsAtOrBefore(next)) {
            b = next;
            continue;
        }
        return b.blockNumber();
    }
    // Many very short lines: a binary search over the block numbers.
    int lo = 0;
    int hi = upper;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (startsAtOrBefore(d->findBlockByNumber(mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

int EditArea::toDoc(int modelPos, bool roundUp) const
{
    const int p = std::clamp(modelPos, 0, TextLength());
    const QTextBlock b = document()->findBlockByNumber(blockAtModel(p));
    const int offset = p - (b.position() + b.blockNumber());
    const int lineLength = b.length() - 1;
    if (offset <= lineLength)
        return b.position() + offset;
    // Between the CR and the LF of the break after this line.
    return b.position() + lineLength + (roundUp ? 1 : 0);
}

std::u16string EditArea::TextRange(int pos, int length) const
{
    const int len = TextLength();
    pos = std::clamp(pos, 0, len);
    const int end = static_cast<int>(std::clamp<long long>(static_cast<long long>(pos) + std::max(length, 0), pos, len));
    if (writing_ && written_.size() == static_cast<std::size_t>(len))
        return std::u16string(written_.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(end - pos)));
    QTextCursor c(document());
    const int docStart = toDoc(pos, false);
    c.setPosition(docStart);
    c.setPosition(toDoc(end, true), QTextCursor::KeepAnchor);
    std::u16string t = fromDocText(c.selectedText());
    // A range starting or ending inside a CR LF gets only its half of it.
    const std::size_t skip = static_cast<std::size_t>(pos - toModel(docStart));
    return t.substr(std::min(skip, t.size()), static_cast<std::size_t>(end - pos));
}

int EditArea::SelStart() const { return toModel(textCursor().selectionStart()); }

int EditArea::SelLength() const
{
    const QTextCursor c = textCursor();
    return toModel(c.selectionEnd()) - toModel(c.selectionStart());
}

void EditArea::setSelStart(int pos)
{
    QTextCursor c = textCursor();
    c.setPosition(toDoc(pos));
    setTextCursor(c);
}

void EditArea::setSelLength(int n)
{
    if (n < 0)
        return;
    const int start = SelStart();
    const int end = static_cast<int>(std::min<long long>(static_cast<long long>(start) + n, TextLength()));
    QTextCursor c = textCursor();
    c.setPosition(toDoc(start));
    c.setPosition(toDoc(end, true), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

std::u16string EditArea::SelText() const { return fromDocText(textCursor().selectedText()); }

template <class F> void EditArea::ownWrite(int pos, int removed, F&& write)
{
    writing_ = false;  // a write from inside setText's notification
    ownWrite_ = true;
    write();
    ownWrite_ = false;
    const int newLength = TextLength();
    const int added = newLength - (modelLength_ - removed);
    modelLength_ = newLength;
    emit changed(pos, removed, added);
    lastAnchor_ = lastPosition_ = -1;
    noteSelection();
}

void EditArea::setText(std::u16string_view text)
{
    const DocText d = toDocText(text);
    // Readers of the change notification get the model text from here, not
    // by reading the whole document back.
    std::u16string normalized;
    if (!d.inputIsModel)
        normalized = fromDocText(d.text);
    ownWrite(0, TextLength(), [&] {
        // The document's own setPlainText (which also starts its undo
        // history afresh): the widget's would go over the whole text once
        // more to give it the caret's character format, the default one.
        QTextDocument* doc = document();
        doc->setPlainText(d.text);
        doc->setModified(false);
        setTextCursor(QTextCursor(doc));
        written_ = d.inputIsModel ? text : std::u16string_view(normalized);
        writing_ = true;
    });
    writing_ = false;
    written_ = {};
}

void EditArea::setSelText(std::u16string_view text)
{
    const DocText d = toDocText(text);
    QTextCursor c = textCursor();
    const int pos = toModel(c.selectionStart());
    const int removed = toModel(c.selectionEnd()) - pos;
    ownWrite(pos, removed, [&] {
        c.insertText(d.text);
        c.clearSelection();
        setTextCursor(c);
    });
}

void EditArea::onContentsChange(int from, int removed, int added)
{
    Q_UNUSED(removed);
    if (ownWrite_ || composing_)
        return;
    const QTextDocument* d = document();
    const int oldLength = modelLength_;
    const int newLength = TextLength();
    modelLength_ = newLength;
    lastAnchor_ = lastPosition_ = -1;
    // The document may report a range wider than the change, reaching into
    // its final block separator; the added range is clamped to the text and
    // the removed count follows from the lengths.
    const int docEnd = d->characterCount() - 1;
    from = std::clamp(from, 0, docEnd);
    added = std::clamp(added, 0, docEnd - from);
    const int pos = toModel(from);
    const int addedModel = toModel(from + added) - pos;
    const int removedModel = addedModel - (newLength - oldLength);
    if (removedModel < 0 || pos + removedModel > oldLength) {
        emit changed(0, oldLength, newLength);
        return;
    }
    emit changed(pos, removedModel, addedModel);
}

void EditArea::noteSelection()
{
    if (ownWrite_)
        return;
    const QTextCursor c = textCursor();
    if (c.anchor() == lastAnchor_ && c.position() == lastPosition_)
        return;
    lastAnchor_ = c.anchor();
    lastPosition_ = c.position();
    // Placing the caret shapes its line, and the control keeps the shapes
    // until the line changes: a caret visiting many lines would keep them
    // all. The line the caret leaves gives them up.
    if (caretBlock_.block() != c.block()) {
        if (layout_ && document()->documentLayout() == layout_ && caretBlock_.document() == document())
            layout_->dropShapes(caretBlock_.block());
        caretBlock_ = QTextCursor(c.block());
    }
    emit selChanged();
}

void EditArea::setRightMargin(int twips)
{
    rightMargin_ = twips;
    setLineWrapMode(twips == 0 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void EditArea::ensureLaidOut(const QTextBlock& block) const
{
    if (layout_ && document()->documentLayout() == layout_)
        layout_->ensureLaidOut(block);
    else if (auto* l = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout()))
        l->ensureBlockLayout(block);
}

int EditArea::LineFromChar(int pos) const
{
    const QTextDocument* d = document();
    const int docPos = pos < 0 ? textCursor().selectionStart() : toDoc(pos);
    const QTextBlock b = d->findBlock(docPos);
    if (!wrapping())
        return b.blockNumber();
    ensureLaidOut(b);
    int within = 0;
    if (const QTextLayout* l = b.layout(); l && l->lineCount() > 0) {
        const QTextLine line = l->lineForTextPosition(docPos - b.position());
        within = line.isValid() ? line.lineNumber() : l->lineCount() - 1;
    }
    return b.firstLineNumber() + within;
}

int EditArea::LineCount() const
{
    const QTextDocument* d = document();
    if (!wrapping())
        return d->blockCount();
    ensureLaidOut(textCursor().block());
    return d->lineCount();
}

int EditArea::LineIndex(int line) const
{
    const QTextDocument* d = document();
    if (line < 0)
        line = LineFromChar(-1);
    if (!wrapping()) {
        const QTextBlock b = d->findBlockByNumber(line);
        return b.isValid() ? toModel(b.position()) : -1;
    }
    const QTextBlock b = d->findBlockByLineNumber(line);
    if (!b.isValid())
        return -1;
    ensureLaidOut(b);
    const QTextLayout* l = b.layout();
    if (!l || l->lineCount() == 0)
        return toModel(b.position());
    const int within = std::clamp(line - b.firstLineNumber(), 0, l->lineCount() - 1);
    return toModel(b.position() + l->lineAt(within).textStart());
}

EditArea::CharRange EditArea::GetSel() const
{
    const QTextCursor c = textCursor();
    return {toModel(c.selectionStart()), toModel(c.selectionEnd())};
}

LoadedFile EditArea::LoadFile(const QString& path)
{
    LoadedFile f = readTextFile(path);
    if (f.status != LoadStatus::Ok)
        return f;
    setText(f.text);
    f.text = std::u16string();
    fileName_ = path;
    lineBreaks_ = f.lineBreaks;
    setEncoding(f.encoding);
    return f;
}

SavedFile EditArea::SaveFile(const QString& path)
{
    SavedFile r = writeTextFile(path, Text(), encoding_, lineBreaks_);
    if (r.ok) {
        fileName_ = path;
        setEncoding(r.encoding);
    }
    return r;
}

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

void EditArea::SetFocus() { setFocus(Qt::OtherFocusReason); }

bool EditArea::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride && menuKeyTest_ && menuKeyTest_(static_cast<QKeyEvent*>(e))) {
        // Not accepted: the menu's shortcut runs instead of the editor's own key.
        e->ignore();
        return true;
    }
    return QPlainTextEdit::event(e);
}

void EditArea::keyPressEvent(QKeyEvent* e)
{
    if (keyFilter_ && keyFilter_(e))
        return;
    // Shift+Enter would insert a line separator (U+2028), a character the
    // text model does not break lines at: it gives the ordinary line break.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(), e->isAutoRepeat(),
                        ushort(e->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        e->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void EditArea::inputMethodEvent(QInputMethodEvent* e)
{
    const QString& commit = e->commitString();
    if (commitFilter_ && !commit.isEmpty() &&
        commitFilter_(std::u16string(reinterpret_cast<const char16_t*>(commit.constData()), std::size_t(commit.size())))) {
        // The commit is in; the control shows what is still being composed. A
        // selection the input method asks for belongs to the old caret: dropped.
        QList<QInputMethodEvent::Attribute> kept;
        for (const QInputMethodEvent::Attribute& a : e->attributes())
            if (a.type != QInputMethodEvent::Selection)
                kept.append(a);
        QInputMethodEvent rest(e->preeditString(), kept);
        showComposition(&rest);
        e->accept();
        return;
    }
    if (commit.isEmpty() && e->replacementLength() == 0 && !textCursor().hasSelection()) {
        showComposition(e);
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void EditArea::showComposition(QInputMethodEvent* e)
{
    // The document reports the line showing the composition as changed; the
    // text stays as it is, so no change is passed on.
    composing_ = true;
    QPlainTextEdit::inputMethodEvent(e);
    composing_ = false;
}

TextLine EditArea::lineAt(int pos) const
{
    const QTextBlock b = document()->findBlockByNumber(blockAtModel(std::clamp(pos, 0, TextLength())));
    TextLine line;
    line.start = b.position() + b.blockNumber();
    line.text = fromDocText(b.text());
    line.hasNext = b.next().isValid();
    return line;
}

}  // namespace moravel::app
