// The editor's single main window.
#pragma once

#include <QMainWindow>

class QPlainTextEdit;

namespace moravel::app {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

private:
    QPlainTextEdit* text1_;
};

}  // namespace moravel::app
