// Program-wide set-up of the editor's Qt application: Qt's own texts (file
// dialogs, message-box buttons) in Chinese, the program's title and the
// application icon.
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

}  // namespace moravel::app
