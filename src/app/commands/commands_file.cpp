// The File menu: new, open, save as, save as a web page, hand the text to the
// desktop's text editor, previous and next file of the folder, word count.
// (Save and Exit: commands_window.cpp; batch tidy: batch_tidy.cpp.)
//
// Every command stops at its first failing step: a cancelled dialog, a file
// that cannot be read or written.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "editor/edit_area.h"
#include "editor/edit_area_file.h"
#include "commands/file_commands.h"
#include "commands/folder_list.h"
#include "commands/recovery_keeper.h"
#include "commands/workbench.h"
#include "menus/toolbar_table.h"
#include "menus/command_table.h"
#include "commands/undo_wiring.h"
#include "platform/qt_text.h"
#include "text/compare.h"
#include "text/file_names.h"
#include "text/html_page.h"
#include "text/word_count.h"
#include "menus/entries/file.h"

namespace moravel::app {

namespace {

constexpr std::u16string_view kOpenFilter = u"文本文件(*.txt)|*.txt|所有文件(*.*)|*.*";
constexpr std::u16string_view kSaveFilter = u"文本文件(*.Txt)|*.Txt|所有文件(*.*)|*.*";
constexpr std::u16string_view kHtmlFilter = u"网页文件(*.htm)|*.htm|所有文件(*.*)|*.*";

void tellSaveFailure(Workbench& w, const QString& path, const SavedFile& r)
{
    w.services().messageBox->show(toU16(saveFailureMessage(path, r)), MessageIcon::Information, MessageButtons::Ok,
                                  u"提示");
}

bool open(Workbench& w)
{
    // The save prompt comes first. A cancelled prompt, a save that did not
    // happen, a cancelled dialog or a file that cannot be read keep the text
    // as it is: only the loaded file replaces it.
    if (!w.savePrompt())
        return false;
    const std::optional<QString> chosen = w.services().fileDialog->openFile(kOpenFilter);
    if (!chosen)
        return false;
    if (!w.openAsCurrentFile(QFileInfo(*chosen).absoluteFilePath()))
        return false;
    FolderList& list = w.state.List1;
    list.paths = textFilesIn(QFileInfo(w.state.currentFile).absolutePath());
    showFolderCommands(w);
    list.index = findEntryStartingWith(list.paths, w.state.currentFile);
    return true;
}

// The Save As name for an untitled text: the selection, or the first
// non-blank line among the first `scan` characters.
QString suggestionFor(Workbench& w, std::u16string_view ext, std::size_t scan)
{
    EditArea& area = *w.editArea();
    const std::u16string sel = area.SelLength() > 0 && area.SelLength() < 20 ? area.SelText() : std::u16string();
    const auto name = suggestedSaveName(u"", sel, area.TextRange(0, int(scan)), ext, scan);
    return name ? toQString(*name) : QString();
}

void saveAsHtml(Workbench& w)
{
    EditArea& area = *w.editArea();
    const QString previous = w.state.currentFile;
    const std::u16string page = htmlPage(toU16(previous), area.Text());

    QString suggestion;
    if (!previous.isEmpty()) {
        // Only the name is put in lower case: folders on Linux are
        // case-sensitive and must stay as they are.
        const QFileInfo info(previous);
        const auto name = suggestedHtmlName(toU16(info.fileName()), u"", u"");
        suggestion = info.dir().filePath(name ? toQString(*name) : qs(u"未命名.htm"));
    } else {
        suggestion = suggestionFor(w, u".htm", 100);
    }
    const std::optional<QString> chosen = w.services().fileDialog->saveFile(kHtmlFilter, suggestion);
    if (!chosen)
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    // The page is written before the edit area changes, so a failed write
    // leaves the text as it was. Its characters are all GBK (the others are
    // numeric references), matching the charset it declares.
    const SavedFile r = writeTextFile(path, page, FileEncoding::Gbk);
    if (!r.ok) {
        tellSaveFailure(w, path, r);
        return;
    }
    w.state.currentFile = path;
    area.setText(page);
    area.setLineBreaks(LineBreaks::CrLf);
    area.setEncoding(FileEncoding::Gbk);
    area.setFileName(path);
    w.state.dirty = false;
    noteTextClean(w);
    w.setTitleFor(path);
    w.services().desktop->openFile(path);
}

// The folder the hand-off file lives in: private to the user and kept after
// the program ends, so that the other editor can still save the file.
// "moravel" in the user's runtime folder, else "moravel-<uid>" in the
// temporary folder. A folder found there is used only when it is a real
// folder of this user that nobody else may enter.
std::optional<QString> handOffFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString path = !runtime.isEmpty() && QFileInfo(runtime).isDir()
                             ? runtime + QStringLiteral("/moravel")
                             : QDir::tempPath() + QStringLiteral("/moravel-") + QString::number(::getuid());
    const QByteArray p = QFile::encodeName(path);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    struct stat st {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077))
        return std::nullopt;
    return path;
}

void sendToTextEditor(Workbench& w)
{
    const std::optional<QString> dir = handOffFolder();
    if (!dir)
        return;
    const QString path = *dir + QStringLiteral("/~mvfile.txt");
    // Editors on Linux read UTF-8.
    if (!writeTextFile(path, w.editArea()->Text(), FileEncoding::Utf8).ok)
        return;
    w.services().desktop->openFile(path);
}

void setFolderButtons(Workbench& w, bool previousEnabled, bool nextEnabled)
{
    if (QAction* a = w.entryAction(entry::PreviousFile))
        a->setEnabled(previousEnabled);
    if (QAction* a = w.entryAction(entry::NextFile))
        a->setEnabled(nextEnabled);
}

void stepFolder(Workbench& w, int step)
{
    FolderList& list = w.state.List1;
    const int i = list.index;
    const int target = i + step;
    if (target < 0 || target >= list.count()) {
        setFolderButtons(w, step > 0, step < 0);
        return;
    }
    // The index moves even when the file cannot be opened, so one bad file
    // can be stepped over.
    list.index = target;
    setFolderButtons(w, true, true);
    const int following = target + step;
    const QString tip = following >= 0 && following < list.count() ? list.paths[following] : QString();
    if (QAction* b = w.toolAction(step < 0 ? Tool::PreviousFile : Tool::NextFile))
        b->setToolTip(tip);
    w.openAsCurrentFile(list.paths[target]);
}

void wordCount(Workbench& w)
{
    EditArea& area = *w.editArea();
    const std::u16string text = area.SelLength() > 0 ? area.SelText() : area.Text();
    w.services().messageBox->show(wordCountMessage(countWords(text)), MessageIcon::Information, MessageButtons::Ok,
                                  u"字数统计");
}

const CommandInstaller install([](Workbench& w) {
    CommandTable& t = w.commands();
    t.set(entry::New, [&w] { newText(w); });
    t.set(entry::Open, [&w] { open(w); });
    t.set(entry::SaveAs, [&w] { saveAs(w); });
    t.set(entry::SaveAsWebPage, [&w] { saveAsHtml(w); });
    t.set(entry::SendToTextEditor, [&w] { sendToTextEditor(w); });
    t.set(entry::PreviousFile, [&w] { stepFolder(w, -1); });
    t.set(entry::NextFile, [&w] { stepFolder(w, +1); });
    t.set(entry::WordCount, [&w] { wordCount(w); });
});

}  // namespace

bool newText(Workbench& w)
{
    if (!w.savePrompt())
        return false;
    EditArea& area = *w.editArea();
    w.state.currentFile.clear();
    {
        // The history starts again; the old text is not kept for undo.
        FreshHistoryScope fresh(w);
        area.setText(u"");
    }
    area.setFileName(QString());
    area.setLineBreaks(LineBreaks::CrLf);
    area.setEncoding(FileEncoding::Gbk);
    w.setTitleFor(QString());
    w.state.dirty = false;
    noteTextClean(w);
    return true;
}

bool saveAs(Workbench& w)
{
    const QString suggestion = w.state.currentFile.isEmpty() ? suggestionFor(w, u".txt", 200) : w.state.currentFile;
    const std::optional<QString> chosen = w.services().fileDialog->saveFile(kSaveFilter, suggestion);
    if (!chosen)
        return false;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    const SavedFile r = SaveFile(*w.editArea(), path);
    if (!r.ok) {
        // currentFile keeps naming the file the text came from.
        tellSaveFailure(w, path, r);
        return false;
    }
    w.state.currentFile = path;
    w.state.dirty = false;
    noteTextClean(w);
    w.setTitleFor(path);
    return true;
}

}  // namespace moravel::app
