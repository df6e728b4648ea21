#include <QApplication>
#include <QStringList>

#include "main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The whole argument string after the program name, as one string (Qt's
    // own options are already taken out).
    QStringList parts;
    for (int i = 1; i < argc; ++i)
        parts << QString::fromLocal8Bit(argv[i]);
    moravel::app::MainWindow w(moravel::app::qtServices());
    if (!w.startUp(parts.join(QLatin1Char(' '))))
        return 0;
    w.show();
    return app.exec();
}
