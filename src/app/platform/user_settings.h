// The user's settings file (moravel/moravel.ini in the user's configuration
// folder): what the editor remembers between starts, the edit area's font
// and the main window's place.
#pragma once

#include <QSettings>

namespace moravel::app {

inline QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("moravel"), QStringLiteral("moravel"));
}

}  // namespace moravel::app
