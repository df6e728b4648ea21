#include <QApplication>

#include "main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    moravel::app::MainWindow w;
    w.show();
    return app.exec();
}
