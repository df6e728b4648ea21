// The main window's events besides menus and the toolbar: status-bar panel
// clicks and their key-state, date and time texts; files dropped on the
// window; the selection refresh; double and right clicks in the edit area.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <optional>

#include "menus/status_panels.h"

class QTimer;

namespace moravel::app {

class EditArea;
class MainWindow;

class WindowEvents : public QObject {
    Q_OBJECT
public:
    explicit WindowEvents(MainWindow& w);

    static WindowEvents* of(const MainWindow& w);

    // Opens dropped files in order, each becoming the current file; the
    // last one that loads stays. Returns how many were opened.
    int openDroppedFiles(const QList<QUrl>& urls);
    // Panels 4 to 8: insert/overwrite, Caps Lock, Num Lock, date, time.
    void refreshKeyAndClockPanels();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void panelClicked(Panel panel);
    void doubleClicked();
    void rightButtonReleased(const QPoint& globalPos);
    bool lockState(bool& tracked, const char* led);

    MainWindow& window_;
    EditArea* area_;
    QTimer* clock_ = nullptr;
    // Lock states followed from the keys pressed, where the system shows
    // no indicator.
    bool capsLock_ = false;
    bool numLock_ = false;
};

}  // namespace moravel::app
