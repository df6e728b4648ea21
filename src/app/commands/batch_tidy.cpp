// Batch tidy: every file of the folder list is reflowed and written back in
// the encoding it came in. The files are processed outside the edit area, so
// the text shown and the file it belongs to never part: afterwards the file
// shown is reloaded when it was rewritten and had no unsaved changes.
#include <QCoreApplication>
#include <QFileInfo>

#include "editor/edit_area.h"
#include "commands/file_commands.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "platform/qt_text.h"
#include "reflow/linedlcp.h"
#include "menus/status_panels.h"
#include "menus/entries/file.h"
#include "text/size_limit.h"

namespace moravel::app {

namespace {

QString readFailure(const QString& path, const LoadedFile& f)
{
    if (f.status == LoadStatus::Ok)  // undecodable bytes: rewriting would lose them
        return qs(u"文件 ") + path + qs(u" 中有 ") + QString::number(f.invalidBytes) +
               qs(u" 个字节不是有效的 GBK 或 UTF-8 编码，整理后保存会丢失这些字节。");
    QString m = loadFailureMessage(path, f);
    return m.left(m.indexOf(qs(u"\r\n\r\n")));
}

void letEventsRun()
{
    // Paints and timers, but no clicks or keys: a command started in the
    // middle of the batch could change the list or the text being written.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool batchRunning = false;

const CommandInstaller install([](Workbench& w) {
    w.commands().set(entry::BatchTidy, [&w] { batchTidy(w); });
});

}  // namespace

void batchTidy(Workbench& w)
{
    if (batchRunning)
        return;
    if (w.services().messageBox->show(u" 你真的要批量整理当前目录中的所有文本文件吗？   ", MessageIcon::Information,
                                      MessageButtons::OkCancel, u"提示") != MessageResult::Ok)
        return;
    batchRunning = true;
    const QStringList files = w.state.List1.paths;  // a copy: the list may change meanwhile
    const QString shown = w.state.currentFile;
    bool shownRewritten = false;
    int done = 0;
    QString failure;
    QStringList refused;  // files whose result is over the size bound
    for (const QString& path : files) {
        w.setPanelText(Panel::Message, qs(u"正在批量整理 (") + QString::number(done + refused.size() + 1) + QLatin1Char('/') +
                                          QString::number(files.size()) + qs(u")：") + path);
        letEventsRun();
        LoadedFile f = readTextFile(path);
        if (f.status != LoadStatus::Ok || f.invalidBytes > 0) {
            failure = readFailure(path, f);
            break;
        }
        // The text has the edit area's CR LF breaks, whatever the file had;
        // the file keeps its encoding and its line breaks. A result over the
        // size bound is not written: the file stays as it was, and the
        // batch goes on with the next one.
        std::u16string tidied;
        try {
            tidied = linedlcp(f.text);
        } catch (const TextTooLarge&) {
            refused << path;
            continue;
        }
        f.text = std::u16string();
        const SavedFile r = writeTextFile(path, tidied, f.encoding, f.lineBreaks);
        if (!r.ok) {
            failure = qs(u"无法保存文件 ") + path + (r.systemError.isEmpty() ? QString() : qs(u"：") + r.systemError) +
                      qs(u"，原来的文件没有改变。");
            break;
        }
        ++done;
        if (path == shown)
            shownRewritten = true;
        letEventsRun();
    }
    batchRunning = false;

    if (shownRewritten && !w.state.dirty)
        w.openTextFile(shown);
    const QString refusedNote =
        refused.isEmpty() ? QString()
                          : qs(u"以下 ") + QString::number(refused.size()) +
                                qs(u" 个文件整理后的文字太大(超过 268435456 个字符，即能打开的最大文件)，没有保存，"
                                   u"文件没有改变：\r\n") +
                                refused.join(qs(u"\r\n"));
    if (!failure.isEmpty()) {
        w.setPanelText(Panel::Message, qs(u"批量整理已停止"));
        w.services().messageBox->show(toU16(qs(u"批量整理在此停止：\r\n\r\n") + failure + qs(u"\r\n\r\n此前的 ") +
                                            QString::number(done) + qs(u" 个文件已经整理并保存，其余文件没有改变。") +
                                            (refusedNote.isEmpty() ? QString() : qs(u"\r\n\r\n") + refusedNote)),
                                      MessageIcon::Information, MessageButtons::Ok, u"提示");
        return;
    }
    if (!refused.isEmpty()) {
        w.setPanelText(Panel::Message, qs(u"批量整理结束，共整理 ") + QString::number(done) + qs(u" 个文件，") +
                                          QString::number(refused.size()) + qs(u" 个文件太大未整理"));
        w.services().messageBox->show(toU16(refusedNote), MessageIcon::Information, MessageButtons::Ok, u"提示");
        return;
    }
    w.setPanelText(Panel::Message, qs(u"批量整理完成，共整理 ") + QString::number(done) + qs(u" 个文件"));
}

}  // namespace moravel::app
