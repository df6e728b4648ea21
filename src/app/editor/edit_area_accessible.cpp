/*
 * Exposes the edit area to screen readers through Qt's accessibility layer. AccessibleEditArea
 * answers Qt's text and editable-text interfaces by calling the area's public operations, so every
 * offset is an area position, where a CR LF counts as two. The factory builds this interface only
 * for objects whose class name is the edit area's. makeAccessible installs the factory once per
 * process and turns the area's changed and selChanged signals into Qt update, selection and cursor
 * events, sent only while accessibility is active. Edits from assistive tools go through the
 * selection and SelText, just as typed text does.
 */
#include "editor/edit_area_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>

#include <algorithm>

#include "editor/edit_area.h"

namespace moravel::app {

namespace {

// Every answer and event below turns the area's UTF-16 strings into Qt's string type here.
QString qstr(const std::u16string& s) { return QString::fromStdU16String(s); }

// One object plays all three roles; Qt reaches the two text roles through interface_cast below.
class AccessibleEditArea : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleEditArea(EditArea* area) : QAccessibleWidget(area, QAccessible::EditableText) {}

    EditArea* area() const { return static_cast<EditArea*>(widget()); }

    // Returns this object for the text and editable-text interfaces; any other kind gets the
    // widget's own answer.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.multiLine = true;
        s.selectableText = true;
        s.focusable = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return qstr(area()->Text());
        return QAccessibleWidget::text(t);
    }

    // Selection and caret.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // There is at most one selection, and only while something is selected. Every other case
        // reports 0 to 0.
        if (index == 0 && area()->SelLength() > 0) {
            *start = area()->SelStart();
            *end = *start + area()->SelLength();
        }
    }
    int selectionCount() const override { return area()->SelLength() > 0 ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Dropping the selection keeps the caret where it stands. For example, a selection from 3 to 8
    // with the caret at 8 becomes an empty caret at 8.
    void removeSelection(int index) override
    {
        if (index == 0)
            area()->setSelStart(area()->caretPosition());
    }
    // The ends may come in either order, so 9 and 4 select 5 characters from 4. setSelStart cuts
    // the start to the text, and setSelLength takes a half-covered CR LF at the end whole.
    void setSelection(int, int start, int end) override
    {
        area()->setSelStart(std::min(start, end));
        area()->setSelLength(std::abs(end - start));
    }
    int cursorPosition() const override { return area()->caretPosition(); }
    void setCursorPosition(int position) override { area()->setSelStart(position); }

    // Text and geometry.
    QString text(int start, int end) const override
    {
        // Qt's end is exclusive, so an empty or reversed range gives an empty string.
        return end > start ? qstr(area()->TextRange(start, end - start)) : QString();
    }
    int characterCount() const override { return area()->TextLength(); }
    QRect characterRect(int offset) const override
    {
        // Offsets past the text are clamped, so the end of the text still has a cell. The
        // rectangle is then mapped from viewport to global screen coordinates.
        const QRect r = area()->cellRect(std::clamp(offset, 0, area()->TextLength()));
        return QRect(area()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint p = area()->viewport()->mapFromGlobal(point);
        // A point outside the viewport has no offset (-1). Inside it, the nearer edge of the cell
        // under the point decides.
        return area()->viewport()->rect().contains(p) ? area()->positionAt(p) : -1;
    }
    void scrollToSubstring(int start, int) override
    {
        // Moving the caret there scrolls it into view.
        area()->setSelStart(start);
    }
    // No character formats are reported: each offset is an empty run with no attributes.
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

    // Editing through the selection, as every other writer does.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    // Insertion replaces an empty range and deletion writes empty text, so all three edits end in
    // setSelText. Breaks become CR LF and the caret lands after the new text.
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        setSelection(0, start, end);
        area()->setSelText(text.toStdU16String());
    }
};

// Qt asks this for every object that needs an interface; only an exact match on the edit area's
// class name gets one.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("moravel::app::EditArea") && object && object->isWidgetType())
        return new AccessibleEditArea(static_cast<EditArea*>(object));
    return nullptr;
}

}  // namespace

void makeAccessible(EditArea& area)
{
    // The function-local static runs the installation only once, however many areas are made
    // accessible.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    QObject::connect(&area, &EditArea::changed, &area, [&area](int pos, int, int added) {
        if (!QAccessible::isActive())
            return;
        // The removed text is valid only while changed runs, so it is read here. For example,
        // typing "ab" over a selected "x" at 5 reports 5, "x" and "ab".
        QAccessibleTextUpdateEvent e(&area, pos, qstr(area.removedText()), qstr(area.TextRange(pos, added)));
        QAccessible::updateAccessibility(&e);
    });
    QObject::connect(&area, &EditArea::selChanged, &area, [&area] {
        if (!QAccessible::isActive())
            return;
        // An empty selection is reported as a plain caret move. Otherwise the selection is
        // reported with the caret at its moving end.
        if (area.SelLength() > 0) {
            QAccessibleTextSelectionEvent e(&area, area.SelStart(), area.SelStart() + area.SelLength());
            e.setCursorPosition(area.caretPosition());
            QAccessible::updateAccessibility(&e);
        } else {
            QAccessibleTextCursorEvent e(&area, area.caretPosition());
            QAccessible::updateAccessibility(&e);
        }
    });
}

}  // namespace moravel::app
