// The Help menu: the user guide (Help topics, and the pages that stand in
// for the web site, the forum and the mail address), menu hints, About.
#include <QAction>
#include <QFileInfo>

#include "menus/command_table.h"
#include "help/help_window.h"
#include "commands/workbench.h"
#include "help/menu_hints.h"
#include "platform/qt_text.h"
#include "menus/entries/help.h"

namespace moravel::app {

namespace {

// Widens the bytes of a page name one by one into a QString; the guide's page names are plain file
// names such as "index.html".
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// A default-constructed QString is null, so until setGuideFolder runs, guideFolder searches with
// findGuideFolder; an empty but non-null folder that was set is kept, and openGuide then reports
// the guide missing.
QString& guideFolderSetting()
{
    static QString folder;
    return folder;
}

}  // namespace

QString guideFolder() { return guideFolderSetting().isNull() ? findGuideFolder() : guideFolderSetting(); }

void setGuideFolder(QString folder) { guideFolderSetting() = std::move(folder); }

std::u16string aboutText()
{
    const int minor = MORAVEL_VERSION_MINOR;
    // The minor number is padded to two digits: a minor of 5 gives ".05", one of 20 gives ".20".
    std::string version = "Moravel V" + std::to_string(MORAVEL_VERSION_MAJOR) + "." + (minor < 10 ? "0" : "") +
                          std::to_string(minor);
    // Each byte of the version line becomes one UTF-16 unit; the line is plain ASCII.
    return std::u16string(version.begin(), version.end()) + u"\r\n\r\n" +
           u"Moravel 是自由软件，依 MIT 许可证发布：可以自由使用、复制、修改和再发布，但不附带任何担保。\r\n"
           u"源代码随程序一同发布：Moravel 项目的 Git 仓库（构建方法见其中的 README.md）。";
}

HelpWindow* helpWindow(const Workbench& w)
{
    return w.feature<HelpWindow>();
}

bool openGuide(Workbench& w, std::string_view page)
{
    const QString folder = guideFolder();
    const QString path = folder + QLatin1Char('/') + latin1(page);
    if (folder.isEmpty() || !QFileInfo(path).isFile()) {
        // Without any folder the message names the install location to check; otherwise it names
        // the full missing path.
        const QString where = folder.isEmpty() ? QStringLiteral("share/moravel/help") : path;
        w.services().messageBox->show(
            toU16(QStringLiteral("找不到帮助文件：%1\r\n使用指南随程序安装在 share/moravel/help 文件夹中，请重新安装 Moravel。")
                      .arg(where)),
            MessageIcon::Information, MessageButtons::Ok, u"提示");
        return false;
    }
    // The window is created on first use, registered as a feature of the workbench so later calls
    // reuse it, and parented to the workbench so it lives no longer.
    HelpWindow* help = helpWindow(w);
    if (!help) {
        help = new HelpWindow(folder, &w);
        w.setFeature(help);
    }
    help->showPage(page);
    help->show();
    help->raise();
    help->activateWindow();
    return true;
}

namespace {

// The MenuHints object made here is registered so menuHints() finds it; it stays off until the
// MenuHints entry's tick is set.
const CommandInstaller install([](Workbench& w) {
    CommandTable& t = w.commands();
    auto* hints = new MenuHints(w);
    w.setFeature(hints);
    // The tick has already flipped when the command runs.
    t.set(entry::MenuHints, [&w, hints] {
        // The command reads the tick instead of flipping hints itself, so the menu state and the
        // hints cannot drift apart.
        const QAction* tick = w.entryAction(entry::MenuHints);
        hints->setOn(tick && tick->isChecked());
    });
    t.set(entry::HelpTopics, [&w] { openGuide(w, guide::Index); });
    // These three entries open local guide pages, not anything outside the program.
    t.set(entry::Website, [&w] { openGuide(w, guide::WhatsNew); });
    t.set(entry::Forum, [&w] { openGuide(w, guide::Faq); });
    t.set(entry::MailAuthor, [&w] { openGuide(w, guide::Report); });
    t.set(entry::About, [&w] {
        w.services().messageBox->show(aboutText(), MessageIcon::Information, MessageButtons::Ok, u" 关于...");
    });
});

}  // namespace

}  // namespace moravel::app
