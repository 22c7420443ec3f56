// The lit pictures after a path of the mouse, by the hover rules alone: this
// covers the images whose windows are not part of the program yet as well.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/HoverRules.h"

using namespace shell;

namespace {

// One step of a path: open a panel (a click, which lights nothing), or move
// over a left-menu image, a panel image or the open panel's background.
struct Step {
    // Open changes only the open panel kept by the test loop; Over and Background replace the lit
    // set.
    enum Kind { Open, Over, Background } kind;
    std::string name;
};

// A PanelId is the position of its panel in kPanels, so the matching index is cast straight to it.
// An unknown name gives nullopt, which an Open step would take as no panel open, so the names in a
// path must match kPanels exactly.
std::optional<PanelId> PanelNamed(const std::string& name)
{
    for (int p = 0; p < kPanelCount; ++p)
        if (kPanels[p].name == name)
            return static_cast<PanelId>(p);
    return std::nullopt;
}

// Turns the bits into image names, so that a failing case prints names instead of bit positions.
std::set<std::string> Names(const LitSet& lit)
{
    std::set<std::string> names;
    for (int i = 0; i < kImageCount; ++i)
        if (lit[i])
            names.insert(kImages[i].name);
    return names;
}

// Each case starts dark with no panel open and compares only the set left after its last step.
// Pictures lit by earlier steps carry over, which is how the cases tell a hover that puts a
// picture back from one that leaves it lit. With fracleanup open, a hover lights imgharddisk, and
// after the background step only imgcleanrepair is lit.
TEST(HoverRules, PathsLightWhatTheMouseIsOverAndTheOpenPanelsMenuEntry)
{
    struct Case {
        const char* what;
        std::vector<Step> path;
        std::set<std::string> lit;
    } cases[] = {
        {"no panel open: only the hovered menu image",
         {{Step::Over, "imgcleanrepair"}},
         {"imgcleanrepair"}},
        {"a panel open: the hovered menu image and the open panel's",
         {{Step::Open, "fracleanup"}, {Step::Over, "imgadmincontrol"}},
         {"imgadmincontrol", "imgcleanrepair"}},
        {"a panel image lights and the open panel's entry stays lit",
         {{Step::Open, "fracleanup"}, {Step::Over, "imgcleanrepair"}, {Step::Over, "imgharddisk"}},
         {"imgcleanrepair", "imgharddisk"}},
        {"the panel background puts the panel image back",
         {{Step::Open, "fracleanup"}, {Step::Over, "imgharddisk"}, {Step::Background, "fracleanup"}},
         {"imgcleanrepair"}},
        {"the file hider's image goes back over its own panel's background",
         {{Step::Open, "frafileshredder"}, {Step::Over, "imghidefiles"}, {Step::Background, "frafileshredder"}},
         {"imgfilerecovery"}},
        {"the file hider's image stays lit over a menu image",
         {{Step::Open, "frafileshredder"}, {Step::Over, "imghidefiles"}, {Step::Over, "imghelp"}},
         {"imgfilerecovery", "imghelp", "imghidefiles"}},
        {"the one-click image reached straight from a lit administration entry",
         {{Step::Open, "frakelmarclick"}, {Step::Over, "imgadmincontrol"}, {Step::Over, "imgkelmarclick"}},
         {"imgadmincontrol", "imgkelmarclick", "imgkelmarclickclean"}},
        {"the one-click image leaves the live update lit",
         {{Step::Open, "fraadministrator"}, {Step::Over, "imgliveupdate"}, {Step::Open, "frakelmarclick"},
          {Step::Over, "imgkelmarclick"}},
         {"imgkelmarclick", "imgliveupdate"}},
        {"the help images leave the options image lit",
         {{Step::Open, "fraadministrator"}, {Step::Over, "imgchangesettings"}, {Step::Open, "frahelp"},
          {Step::Over, "imghelpfile"}},
         {"imgchangesettings", "imghelpfile"}},
        {"any other panel image puts the options image back",
         {{Step::Open, "fraadministrator"}, {Step::Over, "imgchangesettings"}, {Step::Over, "imgliveupdate"}},
         {"imgliveupdate"}},
        {"the one-click image stays lit over the optimize panel's background",
         {{Step::Open, "frakelmarclick"}, {Step::Over, "imgkelmarclick"}, {Step::Open, "fraoptimize"},
          {Step::Background, "fraoptimize"}},
         {"imgkelmarclick", "imgoptimizeimprove"}},
        {"and goes back over the cleanup panel's",
         {{Step::Open, "frakelmarclick"}, {Step::Over, "imgkelmarclick"}, {Step::Open, "fracleanup"},
          {Step::Background, "fracleanup"}},
         {"imgcleanrepair"}},
        {"a menu image puts every panel image of the reset set back",
         {{Step::Open, "frastartup"}, {Step::Over, "imgnetwork"}, {Step::Over, "imghelp"}},
         {"imghelp", "imhcustomizeanalyse"}},
    };
    for (const auto& c : cases) {
        LitSet lit;
        // Opening a panel replaces this value, so only the last panel opened counts in a later
        // menu hover.
        std::optional<PanelId> open;
        for (const Step& step : c.path) {
            switch (step.kind) {
            case Step::Open:
                open = PanelNamed(step.name);
                break;
            case Step::Over: {
                int image = ImageIndex(step.name.c_str());
                // Only the menu rule needs the open panel, because it lights that panel's entry
                // beside the hovered image: with frafileshredder open, a move over imghelp lights
                // imghelp and imgfilerecovery. The panel rule works from the old set and the image
                // alone.
                lit = IsLeftMenu(image) ? AfterLeftMenuHover(lit, image, open) : AfterPanelImageHover(lit, image);
                break;
            }
            case Step::Background:
                // The panel comes from the step itself, and its name has to exist in kPanels
                // because the result is dereferenced at once.
                lit = AfterPanelBackgroundHover(lit, *PanelNamed(step.name));
                break;
            }
        }
        EXPECT_EQ(Names(lit), c.lit) << c.what;
    }
}

// The refresh swaps the menu pictures and leaves the panel pictures as they are: imgcleanrepair
// and imghelp go out, imgharddisk stays, and imgoptimizeimprove comes on for fraoptimize. Without
// an open panel no menu entry is lit.
TEST(HoverRules, RefreshLightsOnlyTheOpenPanelsEntry)
{
    LitSet lit;
    lit.set(imgcleanrepair).set(imghelp).set(imgharddisk);
    EXPECT_EQ(Names(RefreshedLeftMenu(lit, PanelId::fraoptimize)),
              (std::set<std::string>{"imgharddisk", "imgoptimizeimprove"}));
    EXPECT_EQ(Names(RefreshedLeftMenu(lit, std::nullopt)), (std::set<std::string>{"imgharddisk"}));
}

}  // namespace
