// The auto-table dialog `Frmexcel`: rows, columns, row and column spacing
// picked from four lists; OK inserts the empty table after the selection
// and puts the edit area into the table-line lock.
#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;

namespace moravel::app {

class Workbench;

class AutoTableDialog : public QDialog {
    Q_OBJECT
public:
    explicit AutoTableDialog(Workbench& w);

    // The four lists `Cobexcel` 0 to 3: rows, columns, row spacing, column
    // spacing. A list's value is its selected position plus one.
    QComboBox* list(int index) const { return lists_[static_cast<std::size_t>(index)]; }
    QPushButton* button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }

    // Builds the table from the four lists and inserts it: the selection is
    // replaced by itself, CR LF and the table. Returns false (nothing
    // inserted, the user told) when the lists give no table that can be built.
    bool excel();

private:
    void ok();

    Workbench& w_;
    std::array<QComboBox*, 4> lists_{};
    std::array<QPushButton*, 2> buttons_{};
};

// Opens the dialog without blocking the window, or brings the open one up.
void showAutoTableDialog(Workbench& w);

}  // namespace moravel::app
