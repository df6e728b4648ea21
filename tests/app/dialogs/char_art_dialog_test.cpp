/*
 * Tests the character-art dialog: opened from the picture-to-text entry as a single modeless child
 * of the window, its controls and their ranges, generation that replaces the whole text as one
 * undo step, picture loading through a scripted file dialog, and Cancel. The fixture's helpers
 * open the dialog through the menu entry, save test images into the temporary directory, and queue
 * one file-dialog answer before pressing Load. TearDown closes any dialog still open after each
 * test.
 */
#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "dialogs/char_art_dialog.h"
#include "platform/char_art_picture.h"
#include "convert/char_art.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "testing/scripted_services.h"
#include "menus/entries/conversion.h"
#include "menus/entries/edit.h"

namespace moravel::app {
namespace {

using testing::utf8;

// Concatenates n copies of s; an n of zero or less gives an empty string.
std::u16string repeat(std::u16string_view s, int n)
{
    std::u16string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

class CharArtDialogTest : public testing::AppTest {
protected:
    void TearDown() override
    {
        if (CharArtDialog* d = charArtDialog(*window))
            d->close();
    }

    CharArtDialog& open()
    {
        // Opens the dialog as a user would, then fetches the one the window holds; a missing
        // dialog is recorded as a failure through EXPECT rather than ASSERT, since this helper
        // returns a value.
        click(entry::PictureToText);
        CharArtDialog* d = charArtDialog(*window);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    QString picture(const char* name, const QImage& image)
    {
        // QImage::save picks the format from the file suffix, so the name decides whether a PNG or
        // a BMP is written; the path is returned even if saving failed.
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Loads `path` through the dialog's button, the file dialog answering it.
    void load(CharArtDialog& d, std::optional<QString> path)
    {
        // The scripted file dialog gives this one answer to the next request; std::nullopt plays
        // the user cancelling it.
        scripted.fileDialog->answers = {std::move(path)};
        d.button(CharArtDialog::Load)->click();
    }
};

TEST_F(CharArtDialogTest, OpensModelessWithItsControls)
{
    CharArtDialog& d = open();
    EXPECT_EQ(d.parent(), window.get());
    EXPECT_EQ(scripted.dialogs->opened, std::vector<EditorDialog>{EditorDialog::CharArt});
    EXPECT_FALSE(d.isModal());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(utf8(toU16(d.windowTitle())), " 字符画");
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
    // 1695 twips at 15 twips a pixel, a 2-pixel sunken border.
    EXPECT_EQ(d.pictureBox()->size(), QSize(113, 113));
    EXPECT_EQ(d.pictureBox()->lineWidth(), 2);
    EXPECT_EQ(d.pictureBox()->frameShadow(), QFrame::Sunken);

    struct Bar {
        CharArtDialog::ScrollBar which;
        int min, max, start;
        const char* label;
    };
    // Contrast runs 0 to 128 and Step 10 to 100, both starting at 50; each row also names the
    // label expected beside its bar.
    for (const Bar& b : {Bar{CharArtDialog::Contrast, 0, 128, 50, "对比度："}, Bar{CharArtDialog::Step, 10, 100, 50, "大小比例："}}) {
        QScrollBar* bar = d.scrollBar(b.which);
        EXPECT_EQ(bar->minimum(), b.min);
        EXPECT_EQ(bar->maximum(), b.max);
        EXPECT_EQ(bar->value(), b.start);
        // Each bar must sit directly in a group box titled "选项" that also holds its label.
        auto* frame = qobject_cast<QGroupBox*>(bar->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(utf8(toU16(frame->title())), "选项");
        bool labelled = false;
        for (const QLabel* l : frame->findChildren<QLabel*>())
            labelled = labelled || utf8(toU16(l->text())) == b.label;
        EXPECT_TRUE(labelled) << b.label;
    }
    EXPECT_EQ(utf8(toU16(d.button(CharArtDialog::Load)->text())), "换图片(&T)");
    EXPECT_EQ(utf8(toU16(d.button(CharArtDialog::Generate)->text())), "生成(&G)");
    EXPECT_EQ(utf8(toU16(d.button(CharArtDialog::Cancel)->text())), "取消(&C)");

    // The entry again brings up the same dialog.
    click(entry::PictureToText);
    // A second click must reuse the existing dialog, not add another child.
    EXPECT_EQ(window->findChildren<CharArtDialog*>().size(), 1);
    EXPECT_EQ(charArtDialog(*window), &d);
}

// Without a picture every sample is the white background: uniform art,
// replacing the whole text (not the selection), one step for Undo, and the
// dialog stays open for another try.
TEST_F(CharArtDialogTest, GenerateReplacesTheWholeTextAsOneChange)
{
    area().setText(u"甲乙丙\r\n丁戊己");
    // A selection is set only to show that Generate ignores it and replaces the whole text.
    area().setSelStart(2);
    area().setSelLength(3);
    CharArtDialog& d = open();
    d.button(CharArtDialog::Generate)->click();
    // A leading CRLF, then 33 rows of 33 double spaces; 33 is 1695 divided by the step of 50,
    // rounded down, just as 16 below is 1695 divided by 100.
    const std::u16string white = u"\r\n" + repeat(repeat(u"  ", 33) + u"\r\n", 33);
    EXPECT_EQ(area().Text(), white);
    EXPECT_TRUE(d.isVisible());

    d.scrollBar(CharArtDialog::Contrast)->setValue(128);  // white falls in the sixth band
    d.scrollBar(CharArtDialog::Step)->setValue(100);
    d.button(CharArtDialog::Generate)->click();
    EXPECT_EQ(area().Text(), u"\r\n" + repeat(repeat(u"∴", 16) + u"\r\n", 16));

    // Two Undos reach the original text, so each Generate was recorded as exactly one change.
    click(entry::Undo);
    EXPECT_EQ(area().Text(), white);
    click(entry::Undo);
    EXPECT_EQ(area().Text(), u"甲乙丙\r\n丁戊己");
}

TEST_F(CharArtDialogTest, LoadedPictureIsSampledAsMoravelTextSamplesIt)
{
    CharArtDialog& d = open();
    // A gradient: red grows with x from 0 to 236, green with y from 0 to 234, so the samples
    // differ from cell to cell.
    QImage image(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 6, 0));
    const QString path = picture("grad.png", image);
    load(d, path);
    ASSERT_EQ(scripted.fileDialog->calls.size(), 1u);
    // The two bitmap filters first, then the other formats.
    const std::u16string filter = scripted.fileDialog->calls[0].filter;
    // rfind with position 0 only matches at the start, so this checks the filter begins with the
    // two bitmap entries.
    EXPECT_EQ(filter.rfind(u"位图文件(*.bmp)|*.bmp|压缩图片(*.jpg)|*.jpg|", 0), 0u);
    for (std::u16string_view pattern : {u"*.png", u"*.gif", u"*.webp"})
        EXPECT_NE(filter.find(pattern), std::u16string::npos);
    EXPECT_TRUE(d.box().hasPicture());

    d.scrollBar(CharArtDialog::Step)->setValue(20);
    d.scrollBar(CharArtDialog::Contrast)->setValue(30);
    d.button(CharArtDialog::Generate)->click();
    // The expected art comes from the same conversion functions called directly with contrast 30
    // and step 20, so a match shows the dialog passes both bar values through in that order.
    CharArtBox reference;
    setCharArtPicture(reference, readCharArtPicture(path, reference));
    const std::u16string expected = charArt(reference, 30, 20);
    EXPECT_EQ(area().Text(), expected);
    // The picture shows from the third row (y = 40 twips, its first pixel
    // row): black at its top-left corner, then a dark red.
    std::size_t at = 0;
    // Each pass moves past one CRLF; after two, `at` is the first character of the third row.
    for (int row = 0; row < 2; ++row)
        at = expected.find(u"\r\n", at) + 2;
    EXPECT_EQ(expected.substr(at, 4), u"MMBB");
}

// Cancelling the file dialog or choosing a file that is no picture changes
// nothing and says nothing; the picture loaded before stays.
TEST_F(CharArtDialogTest, UnreadableOrCancelledLoadsKeepThePicture)
{
    CharArtDialog& d = open();
    load(d, std::nullopt);
    // A PNG name holding plain text and an empty BMP must both be refused without a message.
    load(d, testing::writeFile(dir, QStringLiteral("text.png"), "not a picture"));
    load(d, testing::writeFile(dir, QStringLiteral("empty.bmp"), ""));
    EXPECT_FALSE(d.box().hasPicture());

    QImage black(10, 10, QImage::Format_RGB32);
    black.fill(Qt::black);
    load(d, picture("black.bmp", black));
    ASSERT_TRUE(d.box().hasPicture());
    // The first 30 bytes of a valid PNG make a cut-off file that must not replace the loaded
    // picture.
    load(d, testing::writeFile(dir, QStringLiteral("cut.png"), testing::readFile(picture("p.png", black)).left(30)));
    load(d, std::nullopt);
    EXPECT_TRUE(d.box().hasPicture());
    // Brightness 0 inside the box shows the black picture is still the one in use.
    EXPECT_EQ(d.box().brightnessAt(30, 30), 0);
    EXPECT_TRUE(scripted.messageBox->calls.empty());
}

TEST_F(CharArtDialogTest, CancelClosesTheDialog)
{
    area().setText(u"原文");
    CharArtDialog& d = open();
    d.button(CharArtDialog::Cancel)->click();
    // Pending events are processed so the close has taken effect before checking that the window
    // no longer holds the dialog.
    QCoreApplication::processEvents();
    EXPECT_EQ(charArtDialog(*window), nullptr);
    EXPECT_EQ(area().Text(), u"原文");
}

}  // namespace
}  // namespace moravel::app
