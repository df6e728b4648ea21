// The find dialog `Frmfind`: plain find forwards and backwards, replace,
// replace all (repeat until gone, or one by one), and the regular-expression
// mode. The search itself is the core's (edit/find_replace.h,
// edit/regex_search.h); the dialog reads the edit area, calls it and writes
// the result back as ordinary changes.
#pragma once

#include <QDialog>

#include <array>
#include <cstddef>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace moravel::app {

class Workbench;

// The dialog's state: it lives as long as the main window, so closing and
// opening the dialog does not reset it.
struct FindState {
    std::u16string findText;
    std::u16string replaceText;
    int compareMode = 0;      // 0 case-sensitive, 1 case-insensitive
    std::size_t findPos = 0;  // 1-based position of the run's last match, 0 none
    int findCount = 0;
    int replaceCount = 0;
};

class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(Workbench& w, FindState& state);

    // `Combo1` 0 to 2 (find, replace, direction), `Check1` 0 to 3,
    // `Cmdfind` 0 to 3, `Label1` to `Label3` as 0 to 2.
    QComboBox* combo(int index) const { return combos_.at(std::size_t(index)); }
    QCheckBox* check(int index) const { return checks_.at(std::size_t(index)); }
    QPushButton* button(int index) const { return buttons_.at(std::size_t(index)); }
    QLabel* label(int index) const { return labels_.at(std::size_t(index)); }

    void find();
    void replace();
    void replaceAll();

private:
    bool regexMode() const;
    // The preparation of every click; false when the click does nothing more.
    bool prepare();
    void plainFind();
    void regexFind();
    void regexReplace();
    void regexModeToggled(bool on);
    void oneByOneToggled(bool on);
    void findTextEdited();
    void tell(std::u16string_view text, std::u16string_view title);
    void focusBack();

    Workbench& w_;
    FindState& state_;
    std::array<QComboBox*, 3> combos_{};
    std::array<QCheckBox*, 4> checks_{};
    std::array<QPushButton*, 4> buttons_{};
    std::array<QLabel*, 3> labels_{};
};

// Opens the dialog without blocking the window with the selection as the
// find text, or brings the open one up (taking the selection when there is
// one). The Edit menu's find entry and its toolbar button run this.
void showFindDialog(Workbench& w);
// The open dialog, or nullptr.
FindDialog* findDialog(const Workbench& w);

}  // namespace moravel::app
