/*
 * Keeps the main window's geometry in the user settings under one key and sizes a first start when
 * nothing usable is saved. Restoring tries the saved bytes first, then sizes and centres the
 * window on its screen.
 */
#include "window/window_geometry.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "platform/user_settings.h"

namespace moravel::app {

namespace {

constexpr char kGeometryKey[] = "mainWindow/geometry";
constexpr QSize kPreferredFirstSize{1400, 1000};

int fitLength(int available, int preferred)
{
    // Integer arithmetic: for 1920 wide, max(1152, min(1400, 1728)) = 1400; for 1080 high,
    // max(648, min(1000, 972)) = 972.
    return std::max(available * 6 / 10, std::min(preferred, available * 9 / 10));
}

}  // namespace

QSize firstStartSize(QSize available)
{
    return {fitLength(available.width(), kPreferredFirstSize.width()),
            fitLength(available.height(), kPreferredFirstSize.height())};
}

void restoreWindowGeometry(QWidget& window)
{
    const QByteArray saved = userSettings().value(QLatin1String(kGeometryKey)).toByteArray();
    if (!saved.isEmpty() && window.restoreGeometry(saved))
        return;
    const QScreen* screen = window.screen();
    // Without a screen the window keeps its current size and place.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window.resize(firstStartSize(area.size()));
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

void saveWindowGeometry(const QWidget& window)
{
    userSettings().setValue(QLatin1String(kGeometryKey), window.saveGeometry());
}

}  // namespace moravel::app
