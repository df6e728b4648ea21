#include <QFontDialog>
#include <QSettings>

#include <gtest/gtest.h>

#include "app_fixture.h"
#include "dialogs/edit_area_font.h"
#include "menus/entries/edit.h"

namespace moravel::app {
namespace {

using testing::AppTest;

class EditAreaFont : public AppTest {
protected:
    void TearDown() override
    {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("moravel"), QStringLiteral("moravel"))
            .clear();
    }
};

// The entry opens the font dialog; a chosen font redraws the grid in it,
// keeps the text, and is the font of the next window.
TEST_F(EditAreaFont, ChosenFontIsUsedAndRemembered)
{
    click(entry::EditFont);
    ASSERT_EQ(scripted.dialogs->opened.size(), 1u);
    EXPECT_EQ(scripted.dialogs->opened[0], EditorDialog::Font);
    EXPECT_NE(window->findChild<QFontDialog*>(), nullptr);

    area().setText(u"┃表格┃abc");
    const int cell = area().grid().cellWidth();
    QFont big = editAreaFont();
    big.setPixelSize(32);
    applyEditAreaFont(*window, big);
    EXPECT_EQ(text(), "┃表格┃abc");
    EXPECT_GT(area().grid().cellWidth(), cell);
    EXPECT_EQ(savedEditAreaFont().pixelSize(), 32);

    const std::unique_ptr<Workbench> nextOwner = makeMainWindow(scripted.services());

    Workbench& next = *nextOwner;
    EXPECT_EQ(next.editArea()->grid().font().pixelSize(), 32);
    EXPECT_EQ(next.editArea()->grid().cellWidth(), area().grid().cellWidth());
}

// A setting that is not a font leaves the default face.
TEST_F(EditAreaFont, UnreadableSettingGivesTheDefault)
{
    for (const char* bad : {"", "no font at all", ",,,,", "Noto,-5,-1,5,50,0,0,0,0,0"}) {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("moravel"), QStringLiteral("moravel"))
            .setValue(QStringLiteral("editArea/font"), QString::fromLatin1(bad));
        EXPECT_EQ(savedEditAreaFont().pixelSize(), editAreaFont().pixelSize()) << bad;
    }
}

}  // namespace
}  // namespace moravel::app
