// The colour picker offers the palette first: a swatch another player has is crossed out and
// takes no press; a free one gives the row exactly that colour; the row's own colour is not
// counted as taken.
#include "SetupScreenFixture.h"

#include "match/PlayerPalette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/PaletteSwatches.h"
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
