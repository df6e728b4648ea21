// The combined-condition panel `Frame2`: the twelve tidy operations in a
// check list (`List2`) the user ticks and orders, and the button array
// `Cmdonek` (tick all, untick all, move down, move up, apply, cancel). It
// is docked in the lower right corner of the main window, above the status
// bar, and follows the window when it is resized.
#pragma once

#include <QFrame>
#include <QStringList>

#include <functional>

class QListWidget;
class QPushButton;

namespace moravel::app {

class TidyPanel : public QFrame {
    Q_OBJECT
public:
    enum Button { TickAll, UntickAll, MoveDown, MoveUp, Apply, Cancel };

    // `apply` runs one operation by its list text.
    TidyPanel(QWidget* window, std::function<void(const QString&)> apply);

    // Rebuilds the list (nothing ticked, no current item), docks the panel
    // and shows it.
    void open(const QStringList& operations);
    void click(Button b);

    QListWidget* list() const { return list_; }
    QPushButton* button(Button b) const;
    // The item texts in list order, and which are ticked.
    QStringList items() const;
    QStringList tickedItems() const;
    // Moves the panel to its corner of the window.
    void dock();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setAllTicks(bool on);
    void exchange(int row, int other);
    void applyTicked();

    QWidget* window_;
    std::function<void(const QString&)> apply_;
    QListWidget* list_ = nullptr;
    QPushButton* buttons_[6] = {};
};

}  // namespace moravel::app
