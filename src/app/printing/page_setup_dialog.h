// The page-setup dialog `Frmpset`: the printer's font, size and style, the
// orientation (with the margin swap), the four margins in twips (digits
// only), header and footer, a preview of the page, and OK, Cancel and the
// system's print dialog. Modeless; the settings live for the run.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QRect>

#include <array>

#include "print/page_setup.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace moravel::app {

class Workbench;
struct PrinterSettings;

// The preview's shapes, in twips inside the preview group.
struct PreviewGeometry {
    QRect shadow;
    QRect page;
    QRect marginFrame;
};
PreviewGeometry previewGeometry(Orientation orientation);

// The "预览" group: a white page with a grey shadow and a dotted margin
// frame, upright or on its side.
class PagePreview : public QGroupBox {
    Q_OBJECT
public:
    explicit PagePreview(QWidget* parent);
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation o);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Orientation orientation_ = Orientation::Portrait;
};

class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(Workbench& w);

    // Fills the boxes from the printer and the stored settings; false (the
    // user told) when the printer's fonts cannot be read.
    bool load();

    QComboBox* fontBox() const { return font_; }
    QComboBox* sizeBox() const { return size_; }
    QComboBox* styleBox() const { return style_; }
    // The family the font box's font prints in on this system.
    QLabel* fontUsedLabel() const { return fontUsed_; }
    QRadioButton* portraitOption() const { return portrait_; }
    QRadioButton* landscapeOption() const { return landscape_; }
    // Top, bottom, left, right.
    QLineEdit* marginBox(int index) const { return margins_[static_cast<std::size_t>(index)]; }
    QLineEdit* headerBox() const { return header_; }
    QLineEdit* footerBox() const { return footer_; }
    QCheckBox* firstPageBox() const { return firstPage_; }
    PagePreview* preview() const { return preview_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* printerButton() const { return printerButton_; }

    // OK: stores the boxes step by step, stopping (dialog open) at the
    // first box the printer cannot take. True when all was stored.
    bool ok();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void orientationChanged();
    void choosePrinter();
    MarginBoxes marginBoxes() const;
    void showMargins(const MarginBoxes& m);
    void finish();

    Workbench& w_;
    QComboBox* font_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* style_ = nullptr;
    QLabel* fontUsed_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    std::array<QLineEdit*, 4> margins_{};
    QLineEdit* header_ = nullptr;
    QLineEdit* footer_ = nullptr;
    QCheckBox* firstPage_ = nullptr;
    PagePreview* preview_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* printerButton_ = nullptr;
};

// File entry 13: opens the dialog without blocking the window (or brings
// the open one up). Returns it, or nullptr when it could not open.
PageSetupDialog* showPageSetupDialog(Workbench& w);

inline constexpr std::u16string_view kPageSetupFailedMessage =
    u"页面设置打开出错，可能是因为你的电脑没有安装打印机!     ";

}  // namespace moravel::app
