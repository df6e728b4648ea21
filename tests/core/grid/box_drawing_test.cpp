#include <gtest/gtest.h>

#include "grid/box_drawing.h"
#include "layout/table_chars.h"

using namespace moravel;

namespace {

constexpr Stroke N = Stroke::None, L = Stroke::Light, H = Stroke::Heavy, D = Stroke::Double;

// Directions (not weights) each slot of a line style must have.
struct SlotShape {
    bool up, down, left, right;
};
constexpr SlotShape kSlotShapes[12] = {
    {false, true, false, true},  // top-left corner
    {false, false, true, true},  // top border
    {false, true, true, true},   // top tee
    {false, true, true, false},  // top-right corner
    {true, true, false, false},  // left/right border
    {true, true, false, false},  // inner vertical
    {true, false, false, true},  // bottom-left
    {true, false, true, true},   // bottom tee
    {true, false, true, false},  // bottom-right
    {true, true, false, true},   // left tee
    {true, true, true, false},   // right tee
    {true, true, true, true},    // cross
};

TEST(BoxDrawing, EveryDrawnStyleSlotHasTheArmsOfItsPlace)
{
    for (std::u16string_view style : kLineStyleEntries) {
        if (style.front() == u' ')
            continue;  // the blank style draws nothing
        ASSERT_EQ(style.size(), 12u);
        for (std::size_t i = 0; i < 12; ++i) {
            const BoxArms a = boxArms(style[i]);
            const SlotShape& s = kSlotShapes[i];
            EXPECT_EQ(a.up != N, s.up) << "style entry " << i;
            EXPECT_EQ(a.down != N, s.down) << "style entry " << i;
            EXPECT_EQ(a.left != N, s.left) << "style entry " << i;
            EXPECT_EQ(a.right != N, s.right) << "style entry " << i;
        }
    }
}

TEST(BoxDrawing, DirectionsAgreeWithTheTableCommandsArms)
{
    // Every character the table commands know as a line has the same
    // directions here; the blank junction is drawn by nobody.
    for (char16_t c = 0x2500; c < 0x2580; ++c) {
        const unsigned arms = lineArms(c);
        if (arms == 0)
            continue;
        const BoxArms a = boxArms(c);
        EXPECT_EQ(a.up != N, (arms & kArmUp) != 0) << int(c);
        EXPECT_EQ(a.down != N, (arms & kArmDown) != 0) << int(c);
        EXPECT_EQ(a.left != N, (arms & kArmLeft) != 0) << int(c);
        EXPECT_EQ(a.right != N, (arms & kArmRight) != 0) << int(c);
    }
    EXPECT_FALSE(isDrawnBoxChar(tc::kIdeographicSpace));
}

TEST(BoxDrawing, WeightsOfMixedJunctionsAndEdges)
{
    struct Case {
        char16_t c;
        BoxArms arms;
    };
    const Case cases[] = {
        {u'─', {N, N, L, L}},
        {u'━', {N, N, H, H}},
        {u'│', {L, L, N, N}},
        {u'┃', {H, H, N, N}},
        {u'┯', {N, L, H, H}},  // heavy top border, light inner line down
        {u'┷', {L, N, H, H}},
        {u'┠', {H, H, N, L}},
        {u'┨', {H, H, L, N}},
        {u'╤', {N, L, D, D}},
        {u'╟', {D, D, N, L}},
        {u'╋', {H, H, H, H}},
        {u'╬', {D, D, D, D}},
        {u'┞', {H, L, N, L}},
        {u'╃', {H, L, H, L}},
        {u'╼', {N, N, L, H}},
        {u'╭', {N, L, N, L, true}},
        {u'╯', {L, N, L, N, true}},
        {u'‖', {D, D, N, N}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boxArms(c.c), c.arms) << int(c.c);
}

TEST(BoxDrawing, OtherCharactersAreLeftToTheFont)
{
    for (char16_t c : std::u16string_view(u"a 中Θ①—…┄┅╌╱╳▔■"))
        EXPECT_FALSE(isDrawnBoxChar(c)) << int(c);
}

}  // namespace
