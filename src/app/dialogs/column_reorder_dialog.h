// The column-reorder dialog `Frmblhh` ("表列互换"): the column numbers of the
// selected table in `List1` (inside the frame `Frame1`), moved with
// "下移(&D)" and "上移(&U)" (`Cmdxh` 0 and 1); "确定(&O)" (`Cmdok` 0) rebuilds
// the selected table with its columns in the listed order, "取消(&C)"
// (`Cmdok` 1) leaves it. Modeless: OK acts on the selection of that moment.
#pragma once

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

namespace moravel::app {

class Workbench;

class ColumnReorderDialog : public QDialog {
    Q_OBJECT
public:
    ColumnReorderDialog(Workbench& w, int columns);

    QListWidget* list() const { return list_; }
    QPushButton* downButton() const { return down_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The source column of each position, as the list shows it.
    std::vector<int> order() const;

private:
    void moveCurrent(int by);
    void accept() override;
    void reject() override;
    void finish();

    Workbench& w_;
    QListWidget* list_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Opens the dialog on the selection, or, when the selection does not begin
// with a table's top-left corner, tells the user so and opens nothing.
void showColumnReorderDialog(Workbench& w);

}  // namespace moravel::app
