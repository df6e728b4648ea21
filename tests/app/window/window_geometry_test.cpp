// The main window's size, position and maximised state between starts, and
// the size of a first start.
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/user_settings.h"
#include "testing/scripted_services.h"
#include "window/make_main_window.h"
#include "window/window_geometry.h"

namespace moravel::app {
namespace {

TEST(WindowGeometry, AFirstStartFitsTheScreen)
{
    const struct {
        QSize available;
        QSize size;
    } cases[] = {
        {{1920, 1050}, {1400, 945}},   // the preferred width; the height leaves a tenth of the screen
        {{2560, 1400}, {1536, 1000}},  // 60% of the width, the preferred height
        {{3840, 2100}, {2304, 1260}},  // never below 60%
        {{1366, 738}, {1229, 664}},    // at most 90% of a small screen
        {{800, 600}, {720, 540}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstStartSize(c.available), c.size) << c.available.width() << "x" << c.available.height();
    }
}

class WindowGeometryKept : public ::testing::Test {
protected:
    // The tests' own settings file (app_test_main.cpp), cleared around each test.
    void SetUp() override { userSettings().remove(QStringLiteral("mainWindow")); }
    void TearDown() override { userSettings().remove(QStringLiteral("mainWindow")); }

    testing::ScriptedServices scripted;
    std::unique_ptr<Workbench> window() { return makeMainWindow(scripted.services()); }
};

TEST_F(WindowGeometryKept, WithNothingSavedTheWindowOpensAtTheFirstStartSizeCentred)
{
    const auto first = window();
    // A window made without the program's restore keeps the classic size
    // (the other tests lay out at it).
    const QSize classic = first->size();
    restoreWindowGeometry(*first);
    const QRect area = first->screen()->availableGeometry();
    EXPECT_EQ(first->size(), firstStartSize(area.size()));
    EXPECT_NE(first->size(), classic);
    EXPECT_LE((first->geometry().center() - area.center()).manhattanLength(), 2);

    // A setting that is not a saved geometry counts as none.
    userSettings().setValue(QStringLiteral("mainWindow/geometry"), QByteArray("not a geometry"));
    const auto second = window();
    restoreWindowGeometry(*second);
    EXPECT_EQ(second->size(), firstStartSize(area.size()));
}

TEST_F(WindowGeometryKept, SizePositionAndMaximisedStateComeBackAtTheNextStart)
{
    const QRect placed(40, 50, 520, 380);
    {
        const auto w = window();
        w->show();
        w->setGeometry(placed);
        w->close();
        saveWindowGeometry(*w);
    }
    {
        const auto w = window();
        restoreWindowGeometry(*w);
        w->show();
        EXPECT_EQ(w->geometry(), placed);
        EXPECT_FALSE(w->isMaximized());
        w->showMaximized();
        w->close();
        saveWindowGeometry(*w);
    }
    const auto w = window();
    restoreWindowGeometry(*w);
    w->show();
    EXPECT_TRUE(w->isMaximized());
    // Un-maximised, it takes the size it had before.
    w->showNormal();
    EXPECT_EQ(w->geometry(), placed);
    w->close();
}

}  // namespace
}  // namespace moravel::app
