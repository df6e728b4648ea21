/*
 * Implements the clipboard, message box, input box and dialog services on Qt, and qtServices
 * bundles them with the file dialogs, the desktop hand-off and the clock. QtClipboard caches
 * whether text is present and counts changes, resetting the cache whenever Qt signals a clipboard
 * change; its own writes set the cache directly. The message and input boxes are modal, parented
 * to the active window, and show CR LF as a single line break.
 */
#include "platform/qt_services.h"

#include "platform/dialog_registry.h"
#include "platform/dialog_style.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

#include "platform/file_services.h"
#include "platform/qt_text.h"
#include "text/lines.h"

namespace moravel::app {

QtClipboard::QtClipboard()
{
    // Any change signalled by Qt drops the cached answer and bumps the counter, so later hasText
    // and changeCount callers see it.
    watch_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [this] {
        hasText_.reset();
        ++changes_;
    });
}

// The lambda captures this, so the connection must not outlive the object.
QtClipboard::~QtClipboard() { QObject::disconnect(watch_); }

bool QtClipboard::hasText()
{
    if (!hasText_) {
        const QMimeData* m = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        hasText_ = m && m->hasText() && !m->text().isEmpty();
    }
    return *hasText_;
}

std::u16string QtClipboard::text()
{
    return normalizeLineBreaks(toU16(QGuiApplication::clipboard()->text(QClipboard::Clipboard)));
}

void QtClipboard::setText(std::u16string_view text)
{
    QGuiApplication::clipboard()->setText(toQString(text), QClipboard::Clipboard);
    // The cache is set at once rather than waiting for dataChanged; if that signal also arrives,
    // the counter moves twice, which pollers tolerate since it only has to change.
    hasText_ = !text.empty();
    ++changes_;
}

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    hasText_ = false;
    ++changes_;
}

QString displayText(std::u16string_view text)
{
    QString s = toQString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

MessageResult QtMessageBox::show(std::u16string_view text, MessageIcon icon, MessageButtons buttons,
                                 std::u16string_view title)
{
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    toQString(title), displayText(text), QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlags(fixedDialogFlags());
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    box.exec();
    // Closing by the close box or Esc yields the escape button or no standard button; the default
    // branch maps anything else to Ok for an OK-only box and to Cancel otherwise.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Cancel;
    }
}

std::u16string QtInputBox::ask(std::u16string_view prompt, std::u16string_view title, std::u16string_view defaultText)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(toQString(title));
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(toQString(defaultText));
    // The default answer is shown selected, so typing replaces it.
    if (QLineEdit* entry = dialog.findChild<QLineEdit*>())
        QTimer::singleShot(0, entry, [entry] { entry->selectAll(); });
    makeFixedDialog(dialog);
    // Cancel returns the empty string, the same as accepting an empty entry.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return toU16(dialog.textValue());
}

void QtDialogs::open(EditorDialog dialog, Workbench& window)
{
    // An unregistered dialog yields an empty OpenDialog, and nothing opens.
    if (const OpenDialog openDialog = registeredDialog(dialog))
        openDialog(window);
}

Services qtServices()
{
    Services s;
    s.clipboard = std::make_shared<QtClipboard>();
    s.messageBox = std::make_shared<QtMessageBox>();
    s.inputBox = std::make_shared<QtInputBox>();
    s.now = [] { return QDateTime::currentDateTime(); };
    s.fileDialog = std::make_shared<QtFileDialogs>();
    s.desktop = std::make_shared<QtDesktop>();
    s.dialogs = std::make_shared<QtDialogs>();
    return s;
}

}  // namespace moravel::app
