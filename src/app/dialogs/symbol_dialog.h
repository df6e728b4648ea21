// The symbol dialog `Frmfuho`: seven groups of symbols (`Listfh`), a palette
// of 60 cells in 6 rows of 10 (`Labfh` 0 to 59 inside `Frame1`), a preview
// of the symbol under the mouse (`Lblxs`) and the number of copies one click
// inserts (`Txtgs`). Clicking a cell inserts at the caret of the edit area;
// the dialog stays open and does not block the main window. The palette
// also works from the keyboard (arrow keys, Enter or Space).
#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace moravel::app {

class Workbench;

class SymbolDialog : public QDialog {
    Q_OBJECT
public:
    explicit SymbolDialog(Workbench& w);

    QListWidget* groups() const { return list_; }
    QLabel* cell(int k) const { return cells_[static_cast<std::size_t>(k)]; }
    QLabel* preview() const { return preview_; }
    QLineEdit* countBox() const { return count_; }
    QGroupBox* frame() const { return frame_; }
    // The cell the mouse is over; -1 for none.
    int highlighted() const { return highlighted_; }

    // The mouse over cell `k`, and its click (what the mouse events do).
    void hoverCell(int k);
    void clickCell(int k);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showGroup(int row);
    void refreshCells();
    bool paletteKey(int key);

    Workbench& w_;
    QListWidget* list_ = nullptr;
    QGroupBox* frame_ = nullptr;
    std::array<QLabel*, 60> cells_{};
    QLabel* preview_ = nullptr;
    QLineEdit* count_ = nullptr;
    int highlighted_ = -1;
};

// Opens the dialog, or brings the open one up.
void showSymbolDialog(Workbench& w);

}  // namespace moravel::app
