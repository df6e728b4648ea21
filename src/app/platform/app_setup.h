// Program-wide set-up of the editor's Qt application: Qt's own texts (file
// dialogs, message-box buttons) in Chinese, the program's title, the
// application icon and the icon themes the toolbar draws from.
#pragma once

#include <QIcon>

class QCoreApplication;
class QTranslator;

namespace moravel::app {

// The program's name as the title bar and printed pages show it.
inline constexpr char16_t kProgramTitle[] = u"Moravel V4.20";

// Loads Qt's Chinese translations (Debian qt6-translations-l10n) into `app`
// and returns the installed translator (owned by `app`); nullptr, with
// English texts left, when they are not installed.
QTranslator* installQtChinese(QCoreApplication& app);

// The application icon, built into the program.
QIcon applicationIcon();

// The icon theme standard actions fall back to where the user's theme lacks
// an icon or no theme is named (a bare window manager): Debian's
// breeze-icon-theme, a dependency of the package.
inline constexpr char kFallbackIconTheme[] = "breeze";

// Makes the standard icons (document-new, edit-cut, ...) available on every
// desktop: the user's theme where the platform names one, else the fallback
// theme, looked up in the system's icon folders as well. Call once, after the
// application exists and before any icon is looked up.
void useIconThemes();

}  // namespace moravel::app
