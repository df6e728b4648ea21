/*
 * Decides, for a number box's event filter, which key presses and input-method commits to drop,
 * and switches input methods off on the box.
 */
#include "platform/digit_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace moravel::app {

namespace {

bool allDigits(const QString& s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Text a key types: a printable character. Control characters (Backspace,
// Delete's U+007F, Ctrl+letter) type nothing into a line box.
bool typesText(const QString& s)
{
    for (const QChar c : s)
        if (c.isPrint())
            return true;
    return false;
}

}  // namespace

void makeDigitBox(QLineEdit& box)
{
    box.setAttribute(Qt::WA_InputMethodEnabled, false);
    box.setInputMethodHints(Qt::ImhDigitsOnly);
}

bool digitBoxDrops(const QEvent& event, bool digitsWanted)
{
    if (event.type() == QEvent::InputMethod) {
        const auto& im = static_cast<const QInputMethodEvent&>(event);
        const QString commit = im.commitString();
        if (commit.isEmpty())
            return !im.preeditString().isEmpty();  // no composing in a number box
        return !(digitsWanted && allDigits(commit));
    }
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    const QString text = key.text();
    // Keys that type nothing pass through to edit or move, such as arrows, or Ctrl+C, whose text
    // is a control character.
    if (!typesText(text))
        return false;
    // E.g. "7" passes only while digitsWanted, "a" never, and a text of several characters passes
    // only when every one is a digit.
    return !(digitsWanted && allDigits(text));
}

}  // namespace moravel::app
