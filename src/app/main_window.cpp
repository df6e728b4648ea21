/*
 * Sets up a main window whose central widget is a plain text editor, with a fixed title.
 */
#include "main_window.h"

#include <QPlainTextEdit>

namespace moravel::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), text1_(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Moravel V4.20"));
    setCentralWidget(text1_);
}

}  // namespace moravel::app
