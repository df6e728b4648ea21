// Start-up, opening a file, the save prompt and shutdown of the main window.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>

#include "commands/command_guard.h"
#include "platform/app_setup.h"
#include "platform/date_time_text.h"
#include "edit/chinese_date.h"
#include "editor/edit_area.h"
#include "editor/edit_area_file.h"
#include "window/main_window.h"
#include "commands/recovery_keeper.h"
#include "commands/undo_wiring.h"
#include "commands/clipboard_modes.h"
#include "platform/qt_text.h"
#include "commands/selection_refresh.h"
#include "layout/table_chars.h"
#include "platform/startup_argument.h"
#include "menus/status_panels.h"
#include "table/text2table.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"

namespace moravel::app {

namespace {


}  // namespace

bool MainWindow::runClipboardFilter(std::u16string& clipboardText, bool looksLikeTable)
{
    bool emptyClipboard = false;
    const std::u16string result = clipboardFilterResult(clipboardText, looksLikeTable, emptyClipboard);
    services_.clipboard->setText(result);
    state.currentFile.clear();
    state.dirty = false;
    return true;
}

bool MainWindow::startUp(const QString& argumentString)
{
    // 1. The clipboard and its table test.
    std::u16string clip = services_.clipboard ? services_.clipboard->text() : std::u16string();
    const bool looksLikeTable = passesTableTest(clip);

    // 2, 3. The argument.
    const StartupArgument arg = classifyStartupArgument(toU16(argumentString), pathExists);
    switch (arg.kind) {
    case StartupArgumentKind::Path:
        // A file that fails to load leaves the window untitled.
        openAsCurrentFile(QFileInfo(toQString(arg.path)).absoluteFilePath());
        break;
    case StartupArgumentKind::ClipboardFilter:
        if (!clip.empty() && runClipboardFilter(clip, looksLikeTable))
            return false;
        state.currentFile.clear();
        break;
    case StartupArgumentKind::None:
        // 4. The clipboard text becomes the initial content (this marks it dirty).
        if (!clip.empty()) {
            if (looksLikeTable) {
                bool emptyClipboard = false;
                const std::u16string table = clipboardTableOrText(clip, emptyClipboard);
                if (emptyClipboard)
                    services_.clipboard->clear();
                editArea_->setText(table);
            } else {
                editArea_->setText(clip);
            }
        }
        break;
    }

    // 5, 6.
    state.tableChars = defaultTableChars();
    // The text at the end of start-up is the undo history's base line, so
    // the first change can be undone (set while recording is still off, so
    // that no selection refresh overwrites what start-up showed).
    startFreshHistory(*this);
    state.recording = true;
    // The entries that need a selection or clipboard text start the way the
    // selection refresh leaves them (Del with nothing selected stays a
    // forward delete in the edit area).
    refreshSelectionEntries(*this);

    // 7. Key names the menus do not bind themselves.
    if (QAction* undo = entryAction(entry::Undo))
        undo->setText(qs(u"撤销(&U)\tCtrl+Z"));
    if (QAction* paste = entryAction(entry::Paste))
        paste->setText(qs(u"粘贴(&P)\tCtrl+V"));

    // 8. The date entries show what they insert, fixed for the run.
    const QDateTime now = services_.now ? services_.now() : QDateTime::currentDateTime();
    if (QAction* english = entryAction(entry::EnglishDate))
        english->setText(dateTimeText(now));
    if (QAction* chinese = entryAction(entry::ChineseDate))
        chinese->setText(toQString(cdata(toU16(now.date().toString(QStringLiteral("yyyyMMdd"))))));
    return true;
}

bool MainWindow::openTextFile(const QString& path)
{
    LoadedFile file;
    {
        // Another file: the history starts again from it as shown (with
        // its stamp), and the text before it is not kept for undo.
        FreshHistoryScope fresh(*this);
        file = LoadFile(*editArea_, path);
        if (file.status == LoadStatus::Ok && editArea_->TextRange(0, 4) == u".LOG") {
            // The stamp goes directly after the last character, and the
            // caret back to the start as after a write of the whole text.
            const QDateTime now = services_.now ? services_.now() : QDateTime::currentDateTime();
            editArea_->setSelStart(editArea_->TextLength());
            editArea_->setSelText(toU16(dateTimeText(now)));
            editArea_->setSelStart(0);
        }
    }
    if (file.status != LoadStatus::Ok) {
        // The load changed nothing; say why.
        if (services_.messageBox)
            services_.messageBox->show(toU16(loadFailureMessage(path, file)), MessageIcon::Information,
                                       MessageButtons::Ok, u"提示");
        return false;
    }
    setPanelText(Panel::Message, qs(u"该文件有:") + QString::number(file.size) + qs(u"字节"));
    setTitleFor(path);
    state.dirty = false;
    // The file's own recovery copies, left by an editor that ended, are offered.
    noteFileOpened(*this, path);
    if (file.invalidBytes > 0 && services_.messageBox)
        services_.messageBox->show(toU16(invalidBytesMessage(path, file.invalidBytes)), MessageIcon::Information,
                                   MessageButtons::Ok, u"提示");
    return true;
}

bool MainWindow::openAsCurrentFile(const QString& path)
{
    const QString previous = state.currentFile;
    state.currentFile = path;
    if (openTextFile(state.currentFile))
        return true;
    state.currentFile = previous;
    return false;
}

void MainWindow::setTitleFor(const QString& path)
{
    setWindowTitle(path.isEmpty() ? qs(kProgramTitle) : path + qs(u" - ") + qs(kProgramTitle));
}

bool MainWindow::savePrompt()
{
    if (editArea_->TextLength() == 0 || !state.dirty)
        return true;
    const QString name = state.currentFile.isEmpty() ? qs(u"无标题") : state.currentFile;
    const std::u16string text =
        u"文件 " + toU16(name) + u" 的文字已经改变。      " + u"\r\n\r\n" + u"想保存文件吗？";
    switch (services_.messageBox->show(text, MessageIcon::Warning, MessageButtons::YesNoCancel, u"提示")) {
    case MessageResult::Yes:
        clickEntry(entry::Save);
        // A save that did not happen (a cancelled Save As, a write error)
        // keeps the window and its text.
        return !state.dirty;
    case MessageResult::No:
        return true;
    default:
        return false;
    }
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (!savePrompt()) {
        e->ignore();
        return;
    }
    // Other windows of the program (dialogs still open) go with this one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->parentWidget() == this)
            w->close();
    e->accept();
}

}  // namespace moravel::app
