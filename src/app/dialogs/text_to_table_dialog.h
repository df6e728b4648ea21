// The text-to-table dialog `Frmwbbg`: turns the text selected in the edit
// area into a box-drawn table inserted after the selection, either cut into
// fields at fixed character positions marked on the first line (the fixed
// width tab, drawn by the core's gdgd with optional sums), or split at a
// delimiter and drawn by text2table with the chosen merge rules (the
// delimiter tab). Modeless, owned by the main window.
#pragma once

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTreeWidget;

namespace moravel::app {

class Workbench;

class TextToTableDialog : public QDialog {
    Q_OBJECT
public:
    // Tabs in their order on the tab strip.
    enum Tab { FixedWidthTab = 0, DelimiterTab = 1 };
    // Columns of the field list.
    enum ListColumn { NumberColumn, StartColumn, WidthColumn, FieldColumn, SummedColumn, SumColumn };
    // The delimiter options `Optfgh` 0 to 4.
    enum Delimiter { TabKey, Semicolon, Comma, Space, Other };

    // `selection`: the edit area's selected text when the dialog opens.
    TextToTableDialog(Workbench& w, std::u16string selection);

    QTabWidget* tabs() const { return tabs_; }
    // Fixed-width tab: `Txtgd` 0 start, 1 width, 2 the sample line;
    // `VScroll1` 0 start, 1 width; `Chkgd` 0 modify mode, 1 summed;
    // `Cmdgd` 0 add/modify, 1 delete; the field list `List`.
    QLineEdit* txtgd(int i) const { return txtgd_[std::size_t(i)]; }
    QScrollBar* vscroll1(int i) const { return vscroll1_[std::size_t(i)]; }
    QCheckBox* chkgd(int i) const { return chkgd_[std::size_t(i)]; }
    QPushButton* cmdgd(int i) const { return cmdgd_[std::size_t(i)]; }
    QTreeWidget* fieldList() const { return list_; }
    // Delimiter tab: `Txtfh` 0 the other delimiter, 1 the preview; the
    // options `Optfgh`; the qualifier `Combfh`; `Chkfg` 0 across rule, 1
    // down rule; their counts `Txthl` 0, 1 and spinners `VShl` 0, 1.
    QLineEdit* txtfh(int i) const { return txtfh_[std::size_t(i)]; }
    QRadioButton* optfgh(int i) const { return optfgh_[std::size_t(i)]; }
    QComboBox* combfh() const { return combfh_; }
    QCheckBox* chkfg(int i) const { return chkfg_[std::size_t(i)]; }
    QLineEdit* txthl(int i) const { return txthl_[std::size_t(i)]; }
    QScrollBar* vshl(int i) const { return vshl_[std::size_t(i)]; }
    // `Cmdbg` 0 start, 1 close.
    QPushButton* cmdbg(int i) const { return cmdbg_[std::size_t(i)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFixedWidthTab();
    QWidget* buildDelimiterTab();
    void addOrModify();
    void deleteField();
    void loadSelectedField();
    void sampleMousePressed();
    void sampleMouseReleased();
    void previewMouseReleased();
    void refreshPreview();
    void start();
    void buildFixedWidth();
    void convertDelimited();
    std::u16string chosenDelimiter() const;

    Workbench& w_;
    std::u16string selection_;
    std::u16string firstLine_;

    QTabWidget* tabs_ = nullptr;
    std::array<QLineEdit*, 3> txtgd_{};
    std::array<QScrollBar*, 2> vscroll1_{};
    std::array<QCheckBox*, 2> chkgd_{};
    std::array<QPushButton*, 2> cmdgd_{};
    QTreeWidget* list_ = nullptr;
    std::array<QLineEdit*, 2> txtfh_{};
    std::array<QRadioButton*, 5> optfgh_{};
    QComboBox* combfh_ = nullptr;
    std::array<QCheckBox*, 2> chkfg_{};
    std::array<QLineEdit*, 2> txthl_{};
    std::array<QScrollBar*, 2> vshl_{};
    std::array<QPushButton*, 2> cmdbg_{};
};

// The conversion menu's text-to-table entry for a selection that is not a
// drawn table: without a selection the user is told to select text first
// and nothing opens; otherwise the dialog opens on the selection, without
// blocking the window (an open one is closed first, so the dialog always
// works on the current selection).
void showTextToTableDialog(Workbench& w);

}  // namespace moravel::app
