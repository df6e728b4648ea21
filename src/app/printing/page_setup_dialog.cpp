/*
 * Builds the modeless page-setup dialog and its preview group, fills it with load() from the
 * workbench's Printing, and writes it back with ok(). The printer button opens the system print
 * dialog, whose preview button previews the boxes as they currently read without storing them. The
 * preview's shapes are fixed twip rectangles turned into pixels at the widget's DPI, chosen by
 * orientation. Changing the orientation swaps the margin values shown and turns the preview.
 */
#include "printing/page_setup_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "editor/edit_area.h"
#include "commands/single_dialog.h"
#include "commands/workbench.h"
#include "printing/printing.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "commands/command_guard.h"
#include "platform/dialog_style.h"
#include "platform/digit_box.h"
#include "commands/workbench.h"

namespace moravel::app {

namespace {

// Sizes offered in the size box; because the box is editable, any other text can also be typed.
constexpr std::u16string_view kSizes[] = {u"8",  u"9",  u"10", u"11", u"12", u"14", u"16",
                                          u"18", u"20", u"24", u"28", u"32", u"64"};
// Index order top, bottom, left, right, matching kMarginNames, MarginBoxes and marginBox().
constexpr std::u16string_view kMarginLabels[] = {u"上(&T):", u"下(&B):", u"左(&L):", u"右(&R):"};
// The preview group, big enough for both orientations' shapes (twips).
constexpr QSize kPreviewTwips(2400, 3100);

// The & in the label's text gives it a mnemonic that moves the focus to `buddy`.
QLabel* buddyLabel(std::u16string_view text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(qs(text), parent);
    label->setBuddy(buddy);
    return label;
}

// Up to six significant digits with no trailing zeros: 12.0 shows as "12" and 10.5 as "10.5".
QString sizeText(double size) { return QString::number(size, 'g', 6); }

}  // namespace

// In both orientations the shadow lies 120 twips right of and below the page, and the dotted
// margin frame starts at that same corner inside the page. A portrait page is 1680 x 2100 twips; a
// landscape page is 1920 x 1260.
PreviewGeometry previewGeometry(Orientation orientation)
{
    if (orientation == Orientation::Portrait)
        return {QRect(480, 840, 1680, 2100), QRect(360, 720, 1680, 2100), QRect(480, 840, 1440, 1815)};
    return {QRect(360, 1320, 1920, 1260), QRect(240, 1200, 1920, 1260), QRect(360, 1320, 1680, 1020)};
}

PagePreview::PagePreview(QWidget* parent) : QGroupBox(qs(u"预览"), parent)
{
    setObjectName(QStringLiteral("preview"));
    // At 96 DPI the 2400 x 3100 twip group becomes (2400 * 96 + 720) / 1440 = 160 by 207 pixels.
    setFixedSize(pxFromTwips(kPreviewTwips.width(), logicalDpiX()), pxFromTwips(kPreviewTwips.height(), logicalDpiY()));
}

void PagePreview::setOrientation(Orientation o)
{
    orientation_ = o;
    update();
}

void PagePreview::paintEvent(QPaintEvent* e)
{
    // The group's frame and title are painted first. The shadow, page fill, page outline and
    // dotted frame follow in that order, so each one covers the ones before it.
    QGroupBox::paintEvent(e);
    const PreviewGeometry g = previewGeometry(orientation_);
    // Position and size are converted separately, so the far edge can differ by a pixel from
    // converting it directly.
    const auto px = [this](const QRect& t) {
        return QRect(pxFromTwips(t.x(), logicalDpiX()), pxFromTwips(t.y(), logicalDpiY()),
                     pxFromTwips(t.width(), logicalDpiX()), pxFromTwips(t.height(), logicalDpiY()));
    };
    QPainter p(this);
    p.fillRect(px(g.shadow), Qt::gray);
    p.fillRect(px(g.page), Qt::white);
    // Pen width 0 draws a cosmetic line one pixel wide.
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(px(g.page));
    p.setPen(QPen(Qt::darkGray, 0, Qt::DotLine));
    p.drawRect(px(g.marginFrame));
}

PageSetupDialog::PageSetupDialog(Workbench& w)
    : QDialog(&w), w_(w)
{
    setObjectName(QStringLiteral("Frmpset"));
    setWindowTitle(qs(u"  页面设置"));
    setWindowIcon(w.windowIcon());
    setModal(false);
    // Closing the dialog deletes it, so any pointer kept to it is valid only while it is open.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* fontGroup = new QGroupBox(qs(u"字体字号"), this);
    font_ = new QComboBox(fontGroup);
    font_->setObjectName(QStringLiteral("fontName"));
    font_->setEditable(true);
    size_ = new QComboBox(fontGroup);
    size_->setObjectName(QStringLiteral("fontSize"));
    size_->setEditable(true);
    for (const auto s : kSizes)
        size_->addItem(qs(s));
    style_ = new QComboBox(fontGroup);
    style_->setObjectName(QStringLiteral("fontStyle"));
    style_->setEditable(true);
    // One entry for each bold and italic combination, in the order regular, bold, italic, bold
    // italic.
    for (const auto s : {styleText(false, false), styleText(true, false), styleText(false, true), styleText(true, true)})
        style_->addItem(qs(s));
    auto* fontGrid = new QGridLayout(fontGroup);
    fontGrid->addWidget(buddyLabel(u"字体(&F):", font_, fontGroup), 0, 0);
    fontGrid->addWidget(font_, 0, 1, 1, 3);
    fontGrid->addWidget(buddyLabel(u"字号(&S):", size_, fontGroup), 1, 0);
    fontGrid->addWidget(size_, 1, 1);
    fontGrid->addWidget(buddyLabel(u"字型(&X):", style_, fontGroup), 1, 2);
    fontGrid->addWidget(style_, 1, 3);
    // A font the system lacks prints in another: the one used is shown.
    fontUsed_ = new QLabel(fontGroup);
    fontUsed_->setObjectName(QStringLiteral("fontUsed"));
    fontGrid->addWidget(fontUsed_, 2, 0, 1, 4);
    // Runs on every change of the edit text, including setEditText in load(). The name is trimmed
    // before printerFamily looks it up.
    connect(font_, &QComboBox::editTextChanged, this, [this](const QString& name) {
        fontUsed_->setText(qs(u"打印字体：") + printerFamily(name.trimmed()));
    });

    auto* orientationGroup = new QGroupBox(qs(u"打印方向"), this);
    portrait_ = new QRadioButton(qs(u"纵向(&Z)"), orientationGroup);
    portrait_->setObjectName(QStringLiteral("portrait"));
    landscape_ = new QRadioButton(qs(u"横向(&H)"), orientationGroup);
    landscape_->setObjectName(QStringLiteral("landscape"));
    auto* orientationRow = new QHBoxLayout(orientationGroup);
    orientationRow->addWidget(portrait_);
    orientationRow->addWidget(landscape_);

    auto* marginGroup = new QGroupBox(qs(u"边距"), this);
    marginGroup->setToolTip(qs(u"单位:缇,1440缇=1英寸,567缇=10毫米"));
    auto* marginGrid = new QGridLayout(marginGroup);
    // Object names in the same index order as kMarginLabels.
    static const char* const kMarginNames[] = {"marginTop", "marginBottom", "marginLeft", "marginRight"};
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(marginGroup);
        box->setObjectName(QLatin1String(kMarginNames[i]));
        makeDigitBox(*box);
        // Every margin box's events pass through eventFilter, which keeps them to digits.
        box->installEventFilter(this);
        margins_[static_cast<std::size_t>(i)] = box;
        // Row i / 2 and column pair (i % 2) * 2 put top and bottom on row 0 and left and right on
        // row 1, each label followed by its box. For example, i = 3 gives row 1, with the label in
        // column 2 and the box in column 3.
        marginGrid->addWidget(buddyLabel(kMarginLabels[i], box, marginGroup), i / 2, (i % 2) * 2);
        marginGrid->addWidget(box, i / 2, (i % 2) * 2 + 1);
    }

    auto* headerGroup = new QGroupBox(qs(u"页眉页脚"), this);
    headerGroup->setToolTip(qs(u"%f:代表文件路径及文件名,%d:日期,%p:页码"));
    header_ = new QLineEdit(headerGroup);
    header_->setObjectName(QStringLiteral("header"));
    footer_ = new QLineEdit(headerGroup);
    footer_->setObjectName(QStringLiteral("footer"));
    firstPage_ = new QCheckBox(qs(u"首页显示"), headerGroup);
    firstPage_->setObjectName(QStringLiteral("headerOnFirstPage"));
    auto* headerGrid = new QGridLayout(headerGroup);
    headerGrid->addWidget(buddyLabel(u"页眉(&M):", header_, headerGroup), 0, 0);
    headerGrid->addWidget(header_, 0, 1);
    headerGrid->addWidget(firstPage_, 0, 2);
    headerGrid->addWidget(buddyLabel(u"页脚(&J):", footer_, headerGroup), 1, 0);
    headerGrid->addWidget(footer_, 1, 1);

    preview_ = new PagePreview(this);

    ok_ = new QPushButton(qs(u"确定(&O)"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(qs(u"取消(&C)"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    printerButton_ = new QPushButton(qs(u"打印机(&P)..."), this);
    printerButton_->setObjectName(QStringLiteral("printer"));
    connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(); });
    connect(printerButton_, &QPushButton::clicked, this, [this] { choosePrinter(); });

    // Groups stack on the left; on the right the preview sits on top and a stretch pushes the
    // three buttons to the bottom.
    auto* left = new QVBoxLayout;
    left->addWidget(fontGroup);
    left->addWidget(orientationGroup);
    left->addWidget(marginGroup);
    left->addWidget(headerGroup);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(preview_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(printerButton_);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(buttons);
    makeFixedDialog(*this);
}

// With no printer fonts the dialog is left unfilled. A notice is shown only when a message box
// service exists, and false tells showPageSetupDialog to close the dialog.
bool PageSetupDialog::load()
{
    const QStringList fonts = printerFonts();
    if (fonts.isEmpty()) {
        if (w_.services().messageBox)
            w_.services().messageBox->show(kPageSetupFailedMessage, MessageIcon::Information, MessageButtons::Ok,
                                           u"警告");
        return false;
    }
    Printing& printing = app::printing(w_);
    const PrinterSettings& s = printing.settings;
    // Font names are added to the list before the stored name is set as edit text, so a stored
    // name that is not in the list still shows.
    font_->addItems(fonts);
    font_->setEditText(toQString(s.font.name));
    size_->setEditText(sizeText(s.font.size));
    style_->setEditText(qs(styleText(s.font.bold, s.font.italic)));

    // Selecting the option here does not swap margins: the swap is
    // connected afterwards.
    (s.orientation == Orientation::Portrait ? portrait_ : landscape_)->setChecked(true);
    // The stored margins are shown as openingMargins arranges them for the stored orientation.
    showMargins(openingMargins(printing.pageSetup, s.orientation));
    preview_->setOrientation(s.orientation);
    // Only landscape_'s toggled signal is connected. Exclusive radio buttons change its state
    // whichever option the user clicks, so one connection covers both directions.
    connect(landscape_, &QRadioButton::toggled, this, [this] { orientationChanged(); });

    // Only the stored value 1 checks the box.
    firstPage_->setChecked(printing.pageSetup.headerOnFirstPage == 1);
    // The header and footer boxes start from the fixed dialog texts, not from the stored page
    // setup.
    header_->setText(qs(kDialogHeader));
    footer_->setText(qs(kDialogFooter));
    return true;
}

MarginBoxes PageSetupDialog::marginBoxes() const
{
    // Read as whole numbers: an empty box counts as 0.
    const auto value = [this](int i) { return static_cast<long long>(leadingNumber(toU16(marginBox(i)->text()))); };
    return {value(0), value(1), value(2), value(3)};
}

void PageSetupDialog::showMargins(const MarginBoxes& m)
{
    const long long values[] = {m.top, m.bottom, m.left, m.right};
    for (int i = 0; i < 4; ++i)
        marginBox(i)->setText(QString::number(values[i]));
}

void PageSetupDialog::orientationChanged()
{
    // Swaps the values as the boxes now read them, not the stored ones, and then turns the preview
    // to match the landscape option.
    showMargins(swapForOrientation(marginBoxes()));
    preview_->setOrientation(landscape_->isChecked() ? Orientation::Landscape : Orientation::Portrait);
}

bool PageSetupDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The margin boxes take digits only.
    if (digitBoxDrops(*event, true))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool PageSetupDialog::ok()
{
    Printing& printing = app::printing(w_);
    PrinterSettings& s = printing.settings;
    PageSetup& p = printing.pageSetup;

    // Each step is stored as it goes; the first one the printer cannot take
    // ends OK with the dialog still open.
    const QString name = font_->currentText().trimmed();
    // An empty name returns before anything is stored.
    if (name.isEmpty())
        return false;
    s.font.name = toU16(name);
    const double size = leadingNumber(toU16(size_->currentText()));
    // Written as !(size > 0) so that zero, negatives and NaN are all refused.
    if (!(size > 0))
        return false;
    s.font.size = size;
    // The style text always yields bold and italic flags; this step has no failure path.
    applyStyleText(toU16(style_->currentText()), s.font.bold, s.font.italic);
    s.orientation = portrait_->isChecked() ? Orientation::Portrait : Orientation::Landscape;
    float* const targets[] = {&p.marginTop, &p.marginBottom, &p.marginLeft, &p.marginRight};
    for (int i = 0; i < 4; ++i) {
        // Margins are stored in box order, so a bad left box leaves the new top and bottom values
        // already written.
        const std::optional<float> v = marginValue(toU16(marginBox(i)->text()));
        if (!v)
            return false;
        *targets[i] = *v;
    }
    p.headerText = toU16(header_->text());
    p.footerText = toU16(footer_->text());
    p.headerOnFirstPage = firstPage_->isChecked() ? 1 : 0;
    // The dialog closes only when every step was stored.
    finish();
    return true;
}

void PageSetupDialog::finish()
{
    // The main window and its edit area get the focus back before the dialog closes. Closing
    // schedules the dialog's deletion, so nothing may use its members afterwards.
    w_.activateWindow();
    if (EditArea* area = w_.editArea())
        area->SetFocus();
    close();
}

void PageSetupDialog::choosePrinter()
{
    Printing& printing = app::printing(w_);
    // The preview shows the boxes as they are now, where they can be read.
    const auto preview = [this, &printing] {
        // Works on copies, so the stored settings stay as they were. A margin box that marginValue
        // cannot read, an empty font name or a size that is not positive keeps the stored value
        // instead.
        PageSetup setup = printing.pageSetup;
        PrinterSettings settings = printing.settings;
        float* const targets[] = {&setup.marginTop, &setup.marginBottom, &setup.marginLeft, &setup.marginRight};
        for (int i = 0; i < 4; ++i)
            if (const auto v = marginValue(toU16(marginBox(i)->text())))
                *targets[i] = *v;
        setup.headerText = toU16(header_->text());
        setup.footerText = toU16(footer_->text());
        setup.headerOnFirstPage = firstPage_->isChecked() ? 1 : 0;
        settings.orientation = portrait_->isChecked() ? Orientation::Portrait : Orientation::Landscape;
        if (!font_->currentText().trimmed().isEmpty())
            settings.font.name = toU16(font_->currentText().trimmed());
        if (const double size = leadingNumber(toU16(size_->currentText())); size > 0)
            settings.font.size = size;
        applyStyleText(toU16(style_->currentText()), settings.font.bold, settings.font.italic);
        runGuarded(w_, [&] { printing.preview(printing.textToPrint(), setup, settings); });
    };
    // When the print dialog is accepted, Printing::choosePrinter overwrites the stored orientation
    // with the printer's page layout. The dialog's own options are not changed here.
    runGuarded(w_, [&] { printing.choosePrinter(this, preview); });
}

PageSetupDialog* showPageSetupDialog(Workbench& w)
{
    return raiseOrShow<PageSetupDialog>(w, [&w]() -> PageSetupDialog* {
        auto* dialog = new PageSetupDialog(w);
        // If load fails, the dialog is closed, and so deleted, before it is ever shown, and
        // nullptr is returned.
        if (!dialog->load()) {
            dialog->close();
            return nullptr;
        }
        return dialog;
    });
}

}  // namespace moravel::app
