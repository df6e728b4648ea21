/*
 * Runs the character-art dialog: a picture is loaded into a sampling box, and the art built from
 * it replaces the main window's text. The constructor derives the box's twips per pixel from the
 * screen, then builds the picture box, two scroll bars and three buttons. loadPicture reads a
 * chosen file and hands the image to both shown_ and box_. generate samples box_ with the two bar
 * values through charArt. The picture box paints the dialog's shown_ by reference, so a new
 * picture needs only a repaint.
 */
#include "dialogs/char_art_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "platform/char_art_picture.h"
#include "menus/command_table.h"
#include "platform/dialog_registry.h"
#include "platform/dialog_style.h"
#include "commands/command_guard.h"
#include "edit/text_command.h"
#include "editor/edit_area.h"
#include "commands/edit_area_text.h"
#include "commands/single_dialog.h"
#include "commands/workbench.h"
#include "platform/qt_text.h"
#include "menus/entries/conversion.h"

namespace moravel::app {

// Each format is a caption and a pattern separated by "|", and the pairs follow one another with
// the same separator.
const std::u16string_view kPictureFilter =
    u"位图文件(*.bmp)|*.bmp|压缩图片(*.jpg)|*.jpg|PNG 图片(*.png)|*.png|GIF 图片(*.gif)|*.gif|WebP 图片(*.webp)|*.webp";

namespace {

constexpr std::u16string_view kTitle = u" 字符画";
constexpr std::u16string_view kFrame = u"选项";
constexpr std::u16string_view kBarLabels[] = {u"对比度：", u"大小比例："};
constexpr std::u16string_view kButtons[] = {u"换图片(&T)", u"生成(&G)", u"取消(&C)"};

// The picture box: a sunken border of the box's width, the window
// background, and the picture from the drawing area's top-left corner.
class PictureBox : public QFrame {
public:
    PictureBox(const CharArtBox& box, const QImage& shown, QWidget* parent)
        : QFrame(parent), shown_(shown)
    {
        setObjectName(QStringLiteral("Pct"));
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(box.borderPixels);
        // The box is square; its side is the outer size in twips divided by twips per pixel, so
        // for example 3000 twips at 15 per pixel give 200 pixels.
        const int side = box.outerTwips / box.twipsPerPixel;
        setFixedSize(side, side);
        QPalette pal = palette();
        // The alpha byte is forced to full, so the background is opaque whatever box.background
        // holds in its top byte.
        pal.setColor(QPalette::Window, QColor::fromRgb(QRgb(0xFF000000u | box.background)));
        setPalette(pal);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QFrame::paintEvent(e);
        if (shown_.isNull())
            return;
        QPainter p(this);
        const QRect area = contentsRect();
        // The clip keeps a picture larger than the drawing area from painting over the sunken
        // border.
        p.setClipRect(area);
        p.drawImage(area.topLeft(), shown_);
    }

private:
    const QImage& shown_;
};

}  // namespace

CharArtDialog::CharArtDialog(Workbench& w)
    : QDialog(&w), w_(w)
{
    setObjectName(QStringLiteral("Frmzhua"));
    setWindowTitle(qs(kTitle));
    setWindowIcon(w.windowIcon());
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    // Twips to pixels through the screen's logical resolution (15 at 96 dpi).
    const int dpi = w.logicalDpiX() > 0 ? w.logicalDpiX() : 96;
    // An inch is 1440 twips: 96 dpi gives 15 and 120 dpi gives 12. The floor of 1 keeps the
    // divisor used in PictureBox from reaching zero above 2880 dpi.
    box_.twipsPerPixel = std::max(1, int(std::lround(1440.0 / dpi)));
    // The box keeps the core's white background (the window background of
    // a text window), so moravel-text gives the same art as the dialog.
    pct_ = new PictureBox(box_, shown_, this);

    auto* frame = new QGroupBox(qs(kFrame), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* barGrid = new QGridLayout(frame);
    // Each row holds a bar's minimum, maximum and starting value, contrast first, then step.
    const int ranges[2][3] = {{kCharArtContrastMin, kCharArtContrastMax, kCharArtContrastStart},
                              {kCharArtStepMin, kCharArtStepMax, kCharArtStepStart}};
    for (int i = 0; i < 2; ++i) {
        auto* bar = new QScrollBar(Qt::Horizontal, frame);
        bar->setObjectName(QStringLiteral("HS_%1").arg(i));
        bar->setRange(ranges[i][0], ranges[i][1]);
        bar->setValue(ranges[i][2]);
        bar->setMinimumWidth(160);
        // Reachable with Tab; the arrow keys move it.
        bar->setFocusPolicy(Qt::StrongFocus);
        auto* label = new QLabel(qs(kBarLabels[i]), frame);
        label->setBuddy(bar);
        barGrid->addWidget(label, i, 0);
        barGrid->addWidget(bar, i, 1);
        bars_[std::size_t(i)] = bar;
    }

    auto* buttonColumn = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(qs(kButtons[i]), this);
        b->setObjectName(QStringLiteral("Cmdzhh_%1").arg(i));
        // With auto-default off and no default button set, Enter in the dialog presses none of the
        // three buttons.
        b->setAutoDefault(false);
        buttonColumn->addWidget(b);
        buttons_[std::size_t(i)] = b;
    }
    buttonColumn->addStretch();
    connect(buttons_[Load], &QPushButton::clicked, this, &CharArtDialog::loadPicture);
    connect(buttons_[Generate], &QPushButton::clicked, this, [this] { runGuarded(w_, [this] { generate(); }); });
    // Cancel gives the focus back to the main window's edit area before the dialog closes and
    // deletes itself.
    connect(buttons_[Cancel], &QPushButton::clicked, this, [this] {
        w_.activateWindow();
        w_.editArea()->SetFocus();
        close();
    });

    auto* right = new QVBoxLayout;
    right->addWidget(frame);
    right->addLayout(buttonColumn);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(pct_, 0, Qt::AlignTop);
    layout->addLayout(right);
    makeFixedDialog(*this);
}

void CharArtDialog::loadPicture()
{
    const std::optional<QString> path = w_.services().fileDialog->openFile(kPictureFilter);
    if (!path)
        return;
    // A file the image readers refuse ends the click: the box keeps its
    // picture and nothing is said.
    QImage picture = readCharArtPicture(*path, box_);
    if (picture.isNull())
        return;
    // The displayed image and the sampling box are updated together, then the picture box repaints
    // from shown_.
    shown_ = std::move(picture);
    setCharArtPicture(box_, shown_);
    pct_->update();
}

void CharArtDialog::generate()
{
    const int contrast = bars_[Contrast]->value();
    const int step = bars_[Step]->value();
    // The destructor restores the cursor, so it also comes back when charArt throws and the
    // button's guard takes over.
    struct WaitCursor {
        WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    } wait;
    const std::u16string art = charArt(box_, contrast, step);
    // The whole text replaced in one write: one change for Undo.
    runTextCommand(w_, {TextSource::WholeText,
                        [&art](std::u16string_view) -> std::optional<std::u16string> { return art; },
                        WriteBack::Replace});
}

CharArtDialog* charArtDialog(const Workbench& w)
{
    // Null once the dialog is closed, since closing deletes it.
    return openDialogOf<CharArtDialog>(w);
}

void showCharArtDialog(Workbench& w)
{
    raiseOrShow<CharArtDialog>(w, [&w] { return new CharArtDialog(w); });
}

namespace {

const DialogInstaller installDialog(EditorDialog::CharArt, showCharArtDialog);

const CommandInstaller installCharArt([](Workbench& w) {
    // The menu entry opens the dialog through the window's registry key, which installDialog binds
    // to showCharArtDialog.
    w.commands().set(entry::PictureToText, [&w] { w.openDialog(EditorDialog::CharArt); });
});

}  // namespace

}  // namespace moravel::app
