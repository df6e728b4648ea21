// Every toolbar button shows a drawing on any desktop: a standard action from
// the icon themes (the user's, else the fallback theme the program names),
// Moravel's own buttons from the SVG drawings built into the program.
#include <QAction>
#include <QFile>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include "menus/menu_icons.h"
#include "menus/toolbar_table.h"
#include "testing/scripted_services.h"
#include "window/make_main_window.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"

namespace moravel::app {
namespace {

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// The tests run without a platform theme (offscreen): the theme is the one
// useIconThemes names there; "hicolor" is what a bare X11 session names, a
// theme without any of the standard actions.
TEST(ToolbarIcons, EveryButtonIsDrawnFromAnIconThemeOrOurSvgWithNoPlatformTheme)
{
    const QString programTheme = QIcon::themeName();
    for (const QString& theme : {programTheme, QStringLiteral("hicolor")}) {
        QIcon::setThemeName(theme);
        testing::ScriptedServices scripted;
        const std::unique_ptr<Workbench> window = makeMainWindow(scripted.services());
        for (const ToolButtonDef& def : toolbarButtons()) {
            if (def.kind != ToolKind::Button)
                continue;
            const QString key = latin1(def.key);
            SCOPED_TRACE((theme + QLatin1Char(' ') + key).toStdString());
            const QIcon icon = window->toolAction(def.position)->icon();
            ASSERT_FALSE(icon.pixmap(24).isNull());
            if (!def.themeIcon.empty()) {
                // A theme icon knows its name; a drawn glyph or a file has none.
                EXPECT_EQ(icon.name(), latin1(def.themeIcon));
                EXPECT_TRUE(QIcon::hasThemeIcon(icon.name()));
            } else {
                const QString drawing = QStringLiteral(":/icons/toolbar/%1.svg").arg(key);
                ASSERT_TRUE(QFile::exists(drawing));
                for (int size : {16, 24, 48})
                    EXPECT_EQ(icon.pixmap(size).toImage(), QIcon(drawing).pixmap(size).toImage()) << size;
            }
        }
        // Menu entries show the standard icons too.
        for (EntryId e : {entry::New, entry::Open, entry::Save, entry::SaveAs, entry::Print, entry::Exit, entry::Undo,
                          entry::Cut, entry::Copy, entry::Paste, entry::Find, entry::SelectAll}) {
            const QIcon icon = window->entryAction(e)->icon();
            EXPECT_EQ(icon.name(), latin1(standardIconName(e))) << window->entryCaption(e).toStdString();
            EXPECT_FALSE(icon.pixmap(16).isNull()) << window->entryCaption(e).toStdString();
        }
    }
    QIcon::setThemeName(programTheme);
}

}  // namespace
}  // namespace moravel::app
