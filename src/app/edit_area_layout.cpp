#include "edit_area_layout.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace moravel::app {

namespace {

// Lines a multi-line change lays out at once; a longer change (a large
// paste) is left to be laid out when shown.
constexpr int kLinesLaidOutAtOnce = 32;

}  // namespace

EditAreaLayout::EditAreaLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

QSizeF EditAreaLayout::documentSize() const
{
    QSizeF s = QPlainTextDocumentLayout::documentSize();
    s.setWidth(std::max(s.width(), widest_));
    return s;
}

void EditAreaLayout::ensureLaidOut(const QTextBlock& block)
{
    if (block.isValid() && block.layout()->lineCount() == 0)
        layOut(block);
}

void EditAreaLayout::dropShapes(const QTextBlock& block)
{
    if (block.isValid() && block.layout()->lineCount() > 0)
        layOut(block);
}

void EditAreaLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument* doc = document();
    const QTextBlock start = doc->findBlock(from);
    const QTextBlock end = doc->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    if (start.isValid() && start == end && doc->blockCount() == blockCount_) {
        // A change within one line: laid out here, announced as the
        // control's layout does it.
        const bool hadLayout = start.layout()->lineCount() > 0;
        const qreal oldHeight = hadLayout ? blockBoundingRect(start).height() : 0;
        layOut(start);
        if (!hadLayout || blockBoundingRect(start).height() == oldHeight)
            emit updateBlock(start);
        else
            emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
        return;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    blockCount_ = doc->blockCount();
    if (blockCount_ == 1)
        widest_ = 0;
    // The lines the change cleared are laid out now rather than by the
    // control's layout when next shown (which would bring its scan back).
    QTextBlock b = start;
    for (int i = 0; i < kLinesLaidOutAtOnce && b.isValid(); ++i) {
        ensureLaidOut(b);
        if (b == end)
            break;
        b = b.next();
    }
}

void EditAreaLayout::layOut(const QTextBlock& block)
{
    QTextDocument* doc = document();
    // The control's line width: its frame is as wide as its text width, or
    // as its widest line when that is wider (only without wrapping, where
    // the width does not break lines).
    const qreal width = QPlainTextDocumentLayout::frameBoundingRect(nullptr).width();
    if (width != lastWidth_) {
        lastWidth_ = width;
        widest_ = 0;
    }
    const qreal margin = doc->documentMargin();
    QTextLayout* tl = block.layout();
    const QTextOption option = doc->defaultTextOption();
    tl->setTextOption(option);
    int extraMargin = 0;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extraMargin += QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    const qreal available = (width <= 0 ? qreal(INT_MAX) : width) - (2 * margin + extraMargin);

    qreal height = 0;
    qreal widest = 0;
    tl->beginLayout();
    for (QTextLine line = tl->createLine(); line.isValid(); line = tl->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(available);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
        widest = std::max(widest, line.naturalTextWidth() + 2 * margin);
    }
    tl->endLayout();

    const int linesBefore = doc->lineCount();
    QTextBlock b = block;
    b.setLineCount(block.isVisible() ? tl->lineCount() : 0);
    bool sizeChanged = doc->lineCount() != linesBefore;
    if (widest > widest_) {
        sizeChanged = sizeChanged || widest > documentSize().width();
        widest_ = widest;
    }
    if (sizeChanged)
        emit documentSizeChanged(documentSize());
}

}  // namespace moravel::app
