// The colour picker offers the palette first: a swatch another player has is crossed out and
// takes no press; a free one gives the row exactly that colour; the row's own colour is not
// counted as taken. The picker lies clear of the top bar, its swatches a finger apart where
// fingers press.
#include "SetupScreenFixture.h"

#include "match/PlayerPalette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PressArea.h"
#include "scenes/PaletteSwatches.h"
#include "scenes/PickerFit.h"
#include "scenes/SceneControls.h"
#include "services/PickerController.h"

namespace {

class PaletteSwatchesTest : public SetupScreenFixture {
  protected:
    static PaletteSwatches& Swatches()
    {
        return *GameObject::Find(PaletteSwatches::NAME)->GetComponent<PaletteSwatches>();
    }
    static std::vector<bool> Taken()
    {
        std::vector<bool> taken;
        for (const Ref<Button>& b : Swatches().swatches) {
            const bool marked =
                b->transform().Find(PaletteSwatches::TAKEN_MARK)->gameObject().activeSelf();
            EXPECT_EQ(marked, !b->interactable);
            taken.push_back(!b->interactable);
        }
        return taken;
    }
    void SetColour(size_t row, Color c) { InRow(row, "Colour").GetComponent<Image>()->color = c; }
    Color ColourOf(size_t row) { return InRow(row, "Colour").GetComponent<Image>()->color; }
};

TEST_F(PaletteSwatchesTest, TakenSwatchesAreCrossedOutAndAFreeOneGivesItsColour)
{
    Open();
    AddRow("Ann");
    AddRow("Bob");
    const auto& palette = PlayerPalette::COLORS;
    SetColour(0, palette[4]);
    SetColour(1, palette[0]);

    Click(InRow(1, "Colour"));
    Run(2);
    std::vector<bool> expected(palette.size(), false);
    expected[4] = true; // Ann's; Bob's own orange stays free for him
    EXPECT_EQ(Taken(), expected);

    const Color opened = ColourOf(1); // the square's texel under the cursor
    EXPECT_TRUE(PlayerPalette::Near(opened, palette[0]));
    Click(Swatches().swatches[4]->gameObject());
    EXPECT_EQ(ColourOf(1), opened) << "a taken swatch takes no press";
    Click(Swatches().swatches[7]->gameObject());
    Run();
    const Color chosen = ColourOf(1);
    EXPECT_TRUE(PlayerPalette::Near(chosen, palette[7]))
        << chosen.r << " " << chosen.g << " " << chosen.b;

    // Ann's picker now sees Bob's new colour taken.
    Click(GameObject::Find("ColorPicker")->transform().Find("Done")->gameObject());
    Click(InRow(0, "Colour"));
    Run(2);
    expected.assign(palette.size(), false);
    expected[7] = true;
    EXPECT_EQ(Taken(), expected);
}

} // namespace

namespace {

struct PickerWindow {
    const char* name;
    int width, height;
    bool fingers;
    PickerFit::Shape shape;
};

class PickerPlaceTest : public PaletteSwatchesTest,
                        public testing::WithParamInterface<PickerWindow> {
  protected:
    static Rect ScreenRectOf(GameObject& obj)
    {
        Rect r;
        UiSnapshot::ScreenRectOf(*RectTransform::Of(obj), r);
        return r;
    }
};

// The picker lies in the free space below the top bar: no bar button over its card, with a
// mouse or fingers. For fingers the swatches stand in a grid, above the square upright and
// beside it sideways, a finger apart, and a swatch's press still picks its colour.
TEST_P(PickerPlaceTest, ClearOfTheBarAndForFingersAGridOfSwatches)
{
    const PickerWindow w = GetParam();
    Screen::SetSize(w.width, w.height);
    Screen::SetOrientation(w.height > w.width ? ScreenOrientation::Portrait
                                              : ScreenOrientation::LandscapeLeft);
    Open();
    if (w.fingers) Input::NoteFingerPresses();
    AddRow("Ann");
    Click(InRow(0, "Colour"));
    Run(3);
    GameObject& picker = *GameObject::Find("ColorPicker");
    ASSERT_TRUE(picker.activeInHierarchy());
    EXPECT_EQ(picker.GetComponent<PickerFit>()->shape(), w.shape);
    const Rect card = ScreenRectOf(picker.transform().Find("Panel")->gameObject());
    EXPECT_GE(card.yMin(), 0);
    EXPECT_GE(card.xMin(), 0);
    EXPECT_LE(card.xMax(), w.width);
    Transform& bar = GameObject::Find(SceneControls::NAME)->transform();
    for (size_t i = 0; i < bar.childCount(); ++i) {
        GameObject& button = bar.GetChild(i)->gameObject();
        if (!button.activeInHierarchy()) continue;
        const Rect b = ScreenRectOf(button);
        EXPECT_TRUE(b.yMin() >= card.yMax() || b.xMax() <= card.xMin() || b.xMin() >= card.xMax())
            << button.name() << " over the picker";
    }
    if (w.fingers) {
        const Rect first = ScreenRectOf(Swatches().swatches[0]->gameObject());
        const Rect second = ScreenRectOf(Swatches().swatches[1]->gameObject());
        EXPECT_GE(second.center().x - first.center().x, PressArea::FINGER);
    }
    Click(Swatches().swatches[7]->gameObject());
    Run();
    EXPECT_TRUE(PlayerPalette::Near(ColourOf(0), PlayerPalette::COLORS[7]));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PickerPlaceTest,
    testing::Values(PickerWindow{"SidewaysPhone", 844, 390, false, PickerFit::Shape::Row},
                    PickerWindow{"SidewaysPhoneFingers", 844, 390, true, PickerFit::Shape::Beside},
                    PickerWindow{"UprightPhoneFingers", 390, 844, true, PickerFit::Shape::Above},
                    PickerWindow{"Laptop", 1280, 720, false, PickerFit::Shape::Row}),
    [](const testing::TestParamInfo<PickerWindow>& info) { return info.param.name; });

} // namespace
