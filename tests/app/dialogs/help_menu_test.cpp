/*
 * Tests the Help menu and its neighbours: guide pages opened in a single help window, that
 * window's contents list, its word search and link checks, the message shown when guide files are
 * missing, the About box, menu hints, Qt's Chinese translations, and toolbar icons. HelpMenuTest
 * points the guide folder at the build's guide directory before the base fixture's set-up runs,
 * and clears it in TearDown. MenuHintsTest adds hover and switch helpers; hints appear in the
 * status bar's message panel, which tests first fill with "before" so they can tell an untouched
 * panel from a cleared one. The desktop test installs and then removes the Qt translator itself.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

#include <gtest/gtest.h>

#include "platform/app_setup.h"
#include "app_fixture.h"
#include "help/help_window.h"
#include "window/make_main_window.h"
#include "help/menu_hints.h"
#include "menus/menu_table.h"
#include "menus/status_panels.h"
#include "testing/scripted_services.h"
#include "menus/toolbar_table.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"
#include "menus/entries/help.h"

namespace moravel::app {
namespace {

using testing::utf8;

// The guide folder path comes from the MORAVEL_GUIDE_DIR compile-time definition.
const QString kGuide = QStringLiteral(MORAVEL_GUIDE_DIR);

class HelpMenuTest : public testing::AppTest {
protected:
    void SetUp() override
    {
        setGuideFolder(kGuide);
        AppTest::SetUp();
    }
    void TearDown() override { setGuideFolder(QString()); }

    // Reads the message panel, where menu hints are written.
    QString message() const { return window->panelText(Panel::Message); }
    std::u16string lastBox() const
    {
        // An empty string stands for "no box shown", so tests can compare without indexing an
        // empty call list.
        return scripted.messageBox->calls.empty() ? std::u16string() : scripted.messageBox->calls.back().text;
    }
};

// Help topics and the three entries that stand in for the web addresses
// open pages of the guide in one help window.
TEST_F(HelpMenuTest, EntriesOpenPagesOfTheGuide)
{
    struct Case {
        EntryId entry;
        const char* page;
    };
    // Each entry must open its page in a visible help window with non-empty text, and no message
    // box may be shown.
    for (const Case& c : {Case{entry::HelpTopics, "index.html"}, Case{entry::Website, "whatsnew.html"},
                          Case{entry::Forum, "faq.html"}, Case{entry::MailAuthor, "report.html"}}) {
        click(c.entry);
        HelpWindow* help = helpWindow(*window);
        ASSERT_NE(help, nullptr) << c.page;
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->currentPage().toStdString(), c.page);
        EXPECT_FALSE(help->browser()->toPlainText().isEmpty());
    }
    // The four entries reuse one help window rather than creating one each.
    EXPECT_EQ(window->findChildren<HelpWindow*>().size(), 1);
    EXPECT_TRUE(scripted.messageBox->calls.empty());
    // The F1 key and the toolbar's help button are the same entry.
    EXPECT_EQ(window->entryAction(entry::HelpTopics)->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(findToolButton(Tool::HelpTopics)->entry, entry::HelpTopics);
}

// The contents list every page by its title, and following a link keeps it
// on the page shown.
TEST_F(HelpMenuTest, ContentsListEveryPageAndFollowLinks)
{
    // The help window is built straight on the guide folder, without going through the main
    // window.
    HelpWindow help(kGuide);
    // There is one contents row for each page in guidePages().
    ASSERT_EQ(std::size_t(help.contents()->count()), guidePages().size());
    EXPECT_EQ(utf8(toU16(help.contents()->item(0)->text())), "Moravel 使用指南");
    // Rows show page titles, so no row may end in the file extension.
    for (int i = 0; i < help.contents()->count(); ++i)
        EXPECT_FALSE(help.contents()->item(i)->text().endsWith(QStringLiteral(".html"))) << i;

    help.showPage(guide::Index);
    // Setting the browser's source acts as following a link; the contents selection moves to that
    // page's title.
    help.browser()->setSource(QUrl(QStringLiteral("table.html")));
    EXPECT_EQ(help.currentPage(), QStringLiteral("table.html"));
    EXPECT_EQ(help.contents()->currentItem()->text(), QStringLiteral("表格菜单"));

    help.contents()->setCurrentRow(3);
    // The click signal is emitted directly, as a mouse click on row 3 would emit it, and the page
    // shown must be guidePages()[3].
    emit help.contents()->itemClicked(help.contents()->item(3));
    EXPECT_EQ(help.currentPage().toStdString(), std::string(guidePages()[3]));
}

TEST_F(HelpMenuTest, SearchListsThePagesHoldingEveryWord)
{
    HelpWindow help(kGuide);
    // Empty, blank-only and unknown queries give no pages.
    EXPECT_TRUE(help.search(QString()).isEmpty());
    EXPECT_TRUE(help.search(QStringLiteral("   ")).isEmpty());
    EXPECT_TRUE(help.search(QStringLiteral("不存在的词语甲乙")).isEmpty());
    const QStringList vertical = help.search(QStringLiteral("竖排"));
    EXPECT_TRUE(vertical.contains(QStringLiteral("convert.html")));
    EXPECT_TRUE(vertical.contains(QStringLiteral("index.html")));
    // Every word must be on the page; letters in any case.
    const QStringList both = help.search(QStringLiteral("锁定表线 SHIFT+F4"));
    EXPECT_TRUE(both.contains(QStringLiteral("table.html")));
    const QStringList lock = help.search(QStringLiteral("锁定表线"));
    for (const QString& page : both)
        EXPECT_TRUE(lock.contains(page)) << page.toStdString();
    // Every page with both words also has the first one, and there are strictly fewer of them.
    EXPECT_LT(both.size(), lock.size());  // the second word narrows the list
    EXPECT_FALSE(help.search(QStringLiteral("锁定表线 不存在的词语甲乙")).contains(QStringLiteral("table.html")));

    help.show();
    // Typing into the search box fills and shows the results list, and clearing the box hides it
    // again.
    help.searchBox()->setText(QStringLiteral("字符画"));
    ASSERT_FALSE(help.results()->isHidden());
    ASSERT_GT(help.results()->count(), 0);
    QListWidgetItem* first = help.results()->item(0);
    // Clicking a result opens a page that the same search finds and selects the first place the
    // word occurs.
    emit help.results()->itemClicked(first);
    EXPECT_TRUE(help.search(QStringLiteral("字符画")).contains(help.currentPage()));
    EXPECT_TRUE(help.browser()->textCursor().hasSelection());  // the first place found
    help.searchBox()->clear();
    EXPECT_TRUE(help.results()->isHidden());
}

// Every link of the guide leads to a page of the guide, and every page is
// in the contents.
TEST_F(HelpMenuTest, GuideLinksResolve)
{
    // Captures each double-quoted href target; each target is checked as a file path relative to
    // the guide folder.
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    QStringList pages;
    for (std::string_view p : guidePages())
        pages << QString::fromLatin1(p.data(), qsizetype(p.size()));
    // Every HTML file in the folder must be listed in the contents, and each of its links must
    // lead to a file that exists.
    for (const QFileInfo& f : QDir(kGuide).entryInfoList({QStringLiteral("*.html")})) {
        EXPECT_TRUE(pages.contains(f.fileName())) << f.fileName().toStdString() << " is not in the contents";
        QFile file(f.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (auto m = href.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(kGuide + QLatin1Char('/') + target))
                << f.fileName().toStdString() << " links to " << target.toStdString();
        }
    }
    // The reverse check: every listed page must exist in the folder.
    for (const QString& p : pages)
        EXPECT_TRUE(QFileInfo::exists(kGuide + QLatin1Char('/') + p)) << p.toStdString();
}

// A guide missing from the installation, or one page of it: a message, no
// blank window.
TEST_F(HelpMenuTest, MissingGuideIsSaidInAMessage)
{
    // A folder that holds index.html and nothing else.
    QTemporaryDir partial;
    QFile::copy(kGuide + QStringLiteral("/index.html"), partial.filePath(QStringLiteral("index.html")));
    // For a folder that does not exist and for the partial folder, the Forum entry, whose page is
    // missing in both, shows exactly one message and opens no help window.
    for (const QString& folder : {QStringLiteral("/nonexistent/moravel-help"), partial.path()}) {
        scripted.messageBox->calls.clear();
        setGuideFolder(folder);
        click(entry::Forum);
        ASSERT_EQ(scripted.messageBox->calls.size(), 1u) << folder.toStdString();
        EXPECT_NE(utf8(lastBox()).find("找不到帮助文件"), std::string::npos);
        EXPECT_EQ(helpWindow(*window), nullptr);
    }
    // The page that exists opens.
    click(entry::HelpTopics);
    ASSERT_NE(helpWindow(*window), nullptr);
    EXPECT_EQ(helpWindow(*window)->contents()->count(), 1);
}

TEST_F(HelpMenuTest, AboutShowsTheVersionAndOurNotice)
{
    click(entry::About);
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    const auto& call = scripted.messageBox->calls[0];
    EXPECT_EQ(call.title, u" 关于...");
    EXPECT_EQ(call.icon, MessageIcon::Information);
    EXPECT_EQ(call.buttons, MessageButtons::Ok);
    // rfind with position 0 tests that the text starts with the version line and two CRLFs: 7 + 1
    // + 5 + 4 = 17 characters, which is why the notice starts at substr(17).
    ASSERT_EQ(call.text.rfind(u"Moravel V4.20\r\n\r\n", 0), 0u);
    const std::string notice = utf8(call.text.substr(17));
    EXPECT_NE(notice.find("许可证"), std::string::npos);
    EXPECT_NE(notice.find("源代码"), std::string::npos);
}

// ---- Menu hints ----

class MenuHintsTest : public HelpMenuTest {
protected:
    // Triggers the action's hovered signal, as highlighting the entry in a menu would.
    void hover(EntryId e) { window->entryAction(e)->hover(); }
    // The entry is a checkable toggle, so it is clicked only when its state differs from the one
    // wanted.
    void setHints(bool on)
    {
        if (window->entryAction(entry::MenuHints)->isChecked() != on)
            click(entry::MenuHints);
    }
};

// The hint of every entry, from the menu table and the hint texts.
TEST_F(MenuHintsTest, EveryEntryShowsItsHintWhileHighlighted)
{
    setHints(true);
    int withText = 0;
    // The generic lambda receives itself as self so it can call itself for submenus.
    auto walk = [&](const PopupDef& def, auto& self) -> void {
        for (const MenuEntry& e : def.entries) {
            if (e.flags & kSeparator)
                continue;
            // Resetting the panel before each hover separates entries that leave it alone from
            // ones that clear it.
            window->setPanelText(Panel::Message, QStringLiteral("before"));
            hover(e.id);
            // An entry that opens a submenu clears the panel, and the walk then goes on into that
            // submenu.
            if (e.opens != Popup::None) {
                EXPECT_EQ(message(), QString()) << utf8(e.caption) << " opens a submenu";
                self(popupDef(e.opens), self);
            } else if (!hintText(hintNumber(e.id)).empty()) {
                EXPECT_EQ(toU16(message()), hintText(hintNumber(e.id))) << utf8(e.caption);
                ++withText;
            } else {
                EXPECT_EQ(message(), QStringLiteral("before")) << utf8(e.caption) << " has no text";
            }
        }
    };
    for (const PopupDef& def : menuBar())
        walk(def, walk);
    // The lower bound makes sure the walk really visited the menus and found hinted entries.
    EXPECT_GT(withText, 80);
}

TEST_F(MenuHintsTest, KnownHintsTitlesAndClosingMenus)
{
    // Hints start switched off, so hovering leaves the panel unchanged.
    EXPECT_FALSE(window->entryAction(entry::MenuHints)->isChecked());  // off at start
    window->setPanelText(Panel::Message, QStringLiteral("before"));
    hover(entry::SaveAs);
    EXPECT_EQ(message(), QStringLiteral("before"));

    setHints(true);
    hover(entry::SaveAs);
    EXPECT_EQ(utf8(toU16(message())), "保存新文件或将被修改过的文件另存为其它名称的文件");
    window->entryAction(entry::PreviousFile)->setVisible(true);
    hover(entry::PreviousFile);
    EXPECT_EQ(utf8(toU16(message())), "打开当前目录中的上一个文本文件");
    // This entry empties the panel instead of keeping the previous hint.
    hover(entry::SpecialDelete);
    EXPECT_EQ(message(), QString());
    hover(entry::DeleteAfterCaret);
    EXPECT_EQ(utf8(toU16(message())), "删除光标后所有内容");
    // Emitting aboutToHide stands in for the Edit menu closing, which clears the panel.
    emit window->popupMenu(Popup::Edit)->aboutToHide();  // the menu closes
    EXPECT_EQ(message(), QString());
}

// Real pointer moves over a menu: an enabled entry, then a disabled one
// (which gets no hovered signal). The bar's titles clear the panel while a
// menu is open, and change nothing with no menu open.
TEST_F(MenuHintsTest, ThePointerShowsDisabledEntriesHintsAndTheBarAloneChangesNothing)
{
    setHints(true);
    window->show();
    // The window must be exposed before real pointer events can reach its menus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QMenuBar* bar = window->menuBar();
    QMenu* edit = window->popupMenu(Popup::Edit);
    QAction* fileTitle = window->popupMenu(Popup::File)->menuAction();
    // Moves the pointer to the centre of the entry's rectangle in the open Edit menu.
    const auto point = [&](EntryId e) { QTest::mouseMove(edit, edit->actionGeometry(window->entryAction(e)).center()); };

    // A click on the Edit title in the bar opens the menu as a popup.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    point(entry::Find);
    EXPECT_EQ(utf8(toU16(message())), "查找替换指定字符，支持正则表达式等");
    ASSERT_FALSE(window->entryAction(entry::Cut)->isEnabled());  // nothing selected
    // Cut is disabled and gets no hovered signal, yet its hint still appears when the pointer is
    // over it.
    point(entry::Cut);
    EXPECT_EQ(utf8(toU16(message())), "剪切编辑区中的选定文字");
    point(entry::Find);
    EXPECT_EQ(utf8(toU16(message())), "查找替换指定字符，支持正则表达式等");
    // Highlighting another bar title while a menu is open clears the panel.
    fileTitle->hover();  // another title while the menu is open
    EXPECT_EQ(message(), QString());
    edit->hide();
    // No popup may still be active, so the following hover happens with no menu open.
    ASSERT_FALSE(QApplication::activePopupWidget());

    window->setPanelText(Panel::Message, QStringLiteral("before"));
    fileTitle->hover();  // no menu open
    EXPECT_EQ(message(), QStringLiteral("before"));
}

// Switched by the Help entry and by a click on the help panel, many times:
// each switch flips them, and after an even number they are as before.
TEST_F(MenuHintsTest, SwitchedFromTheMenuAndTheStatusBar)
{
    MenuHints* hints = menuHints(*window);
    ASSERT_NE(hints, nullptr);
    EXPECT_FALSE(hints->isOn());
    // A click on the status bar's help panel switches hints on and also checks the menu entry.
    QTest::mouseClick(window->statusPanel(Panel::Help), Qt::LeftButton);
    EXPECT_TRUE(hints->isOn());
    EXPECT_TRUE(window->entryAction(entry::MenuHints)->isChecked());
    click(entry::MenuHints);
    EXPECT_FALSE(hints->isOn());
    // 200 is even, so after the loop the hints are off again.
    for (int i = 0; i < 200; ++i)
        QTest::mouseClick(window->statusPanel(Panel::Help), Qt::LeftButton);
    EXPECT_FALSE(hints->isOn());
    window->setPanelText(Panel::Message, QStringLiteral("before"));
    hover(entry::Open);
    EXPECT_EQ(message(), QStringLiteral("before"));
    click(entry::MenuHints);
    hover(entry::Open);
    // rfind with position 0 tests that the hint starts with the given text.
    EXPECT_EQ(utf8(toU16(message())).rfind("打开文本文件", 0), 0u);
}

// ---- The desktop ----

TEST(Desktop, QtTextsComeInChinese)
{
    // Returns the installed translator, or null when Qt's Chinese translations cannot be found.
    QTranslator* t = installQtChinese(*QCoreApplication::instance());
    ASSERT_NE(t, nullptr) << "Qt's Chinese translations are not installed";
    EXPECT_EQ(utf8(toU16(QCoreApplication::translate("QPlatformTheme", "Cancel"))), "取消");
    EXPECT_EQ(utf8(toU16(QCoreApplication::translate("QPlatformTheme", "OK"))), "确定");
    EXPECT_EQ(utf8(toU16(QCoreApplication::translate("QPlatformTheme", "&Yes"))), "是(&Y)");
    EXPECT_EQ(utf8(toU16(QCoreApplication::translate("QPlatformTheme", "&No"))), "否(&N)");
    EXPECT_EQ(utf8(toU16(QCoreApplication::translate("QFileDialog", "Look in:"))), "查找范围：");
    EXPECT_EQ(utf8(toU16(QCoreApplication::translate("QFileDialog", "File &name:"))), "文件名称(&N)：");
    EXPECT_EQ(utf8(toU16(QCoreApplication::translate("QFileDialog", "Open"))), "打开");
    // The test owns the translator; removing and deleting it brings back the English text.
    QCoreApplication::removeTranslator(t);
    delete t;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST_F(HelpMenuTest, WindowAndEveryToolbarButtonHaveAnIcon)
{
    EXPECT_FALSE(applicationIcon().pixmap(32).isNull());
    EXPECT_FALSE(window->windowIcon().pixmap(32).isNull());
    for (const ToolButtonDef& b : toolbarButtons()) {
        // Only button kinds carry icons; other kinds are skipped.
        if (b.kind != ToolKind::Button)
            continue;
        const QPixmap pm = window->toolAction(b.position)->icon().pixmap(20);
        ASSERT_FALSE(pm.isNull()) << b.key;
        // Not blank: some pixel is not fully transparent.
        const QImage img = pm.toImage();
        // The loops stop at the first pixel whose alpha is not zero.
        bool drawn = false;
        for (int y = 0; y < img.height() && !drawn; ++y)
            for (int x = 0; x < img.width() && !drawn; ++x)
                drawn = qAlpha(img.pixel(x, y)) != 0;
        EXPECT_TRUE(drawn) << b.key;
    }
}

}  // namespace
}  // namespace moravel::app
