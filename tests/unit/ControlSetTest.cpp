// A layout with another control set: what is dropped, re-captioned, moved and added, and a table
// that does not fit its layout failing at once.
#include "screens/layouts/ControlSet.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qor::layouts {
namespace {

using ui::Kind;

// The frame and its boxes share this font; chkNew asks for its anchor's font, so it comes out as
// Arial at 12 points.
constexpr ui::FontSpec kFrameFont{.family = "Arial", .points = 12, .bold = true};

// A small window: a button, a frame with three boxes, a label and a timer.
constexpr ControlDef kControls[] = {
    {.name = "cmdGo", .kind = Kind::Button, .x = 10, .y = 10, .w = 100, .h = 40, .caption = "Go", .font = {.points = 20}},
    {.name = "frmBoxes", .kind = Kind::Frame, .x = 10, .y = 60, .w = 200, .h = 120, .caption = "Boxes", .font = kFrameFont},
    {.name = "chkA", .kind = Kind::CheckBox, .container = "frmBoxes", .x = 5, .y = 20, .w = 190, .h = 25, .caption = "A", .font = kFrameFont},
    {.name = "chkB", .kind = Kind::CheckBox, .container = "frmBoxes", .x = 5, .y = 50, .w = 190, .h = 25, .caption = "B", .font = kFrameFont},
    {.name = "chkC", .kind = Kind::CheckBox, .container = "frmBoxes", .x = 5, .y = 80, .w = 190, .h = 25, .caption = "C", .font = kFrameFont},
    {.name = "lblNote", .kind = Kind::Label, .x = 220, .y = 10, .w = 80, .h = 30, .caption = "Note"},
    {.name = "tmrTick", .kind = Kind::Timer, .value = 100},
};
// The tests check that the result keeps this layout's name, replay bar, width and height.
constexpr LayoutDef kSource{.name = "Small320x200",
                            .replayBar = "Bar320x200",
                            .width = 312,
                            .height = 190,
                            .screenWidth = 320,
                            .screenHeight = 200,
                            .controls = kControls};

// The names are kept in drawing order, so comparing the vectors checks the order as well as which
// controls are there.
std::vector<std::string> names(const LayoutDef& l) {
    std::vector<std::string> out;
    for (const ControlDef& c : l.controls) out.push_back(c.name);
    return out;
}

TEST(ControlSet, DropsRecaptionsMovesAndAddsInTheAnchorsPlace) {
    // The call does not throw even though "notThere" is not in the source, so dropping a name that
    // is absent is allowed.
    const char* const dropped[] = {"chkA", "tmrTick", "notThere"};
    // An empty caption also counts as a new caption: lblNote ends up with "".
    const Caption captions[] = {{.name = "frmBoxes", .caption = "Options"}, {.name = "lblNote", .caption = ""}};
    // chkB takes the slot of the dropped chkA, so its y goes from 50 to 20 while it stays in
    // frmBoxes.
    const Slot moved[] = {{.name = "chkB", .anchor = "chkA"}};
    // lblOver gives no stack and still lands just after cmdGo, the same place as an explicit
    // Stack::Over.
    const AddedControl added[] = {
        {.control = {.name = "imgBehind", .kind = Kind::Image, .flags = Hidden}, .anchor = "cmdGo", .stack = Stack::Behind},
        {.control = {.name = "chkNew", .kind = Kind::CheckBox, .caption = "New", .flags = Checked},
         .anchor = "chkB",
         .stack = Stack::Over,
         .anchorFont = true},
        {.control = {.name = "lblOver", .kind = Kind::Label, .caption = "Over"}, .anchor = "cmdGo"},
    };
    // `l` refers into `out`, so `out` must outlive every use of `l`.
    const OwnedLayout out = withControlSet(kSource, {.dropped = dropped, .captions = captions, .moved = moved, .added = added});
    const LayoutDef& l = out.def();

    // The window and its name stay those of the source.
    EXPECT_STREQ(l.name, "Small320x200");
    EXPECT_STREQ(l.replayBar, "Bar320x200");
    EXPECT_EQ(l.width, 312);
    EXPECT_EQ(l.height, 190);
    // Added controls come just behind or just over their anchor in the drawing order.
    EXPECT_EQ(names(l), (std::vector<std::string>{"imgBehind", "cmdGo", "lblOver", "frmBoxes", "chkB", "chkNew", "chkC",
                                                  "lblNote"}));

    // imgBehind copies cmdGo's container (none) and its box 10,10,100,40, but not its font.
    const ControlDef& behind = *findControl(l, "imgBehind");
    EXPECT_EQ(behind.container, nullptr);
    EXPECT_EQ((std::vector<int>{behind.x, behind.y, behind.w, behind.h}), (std::vector<int>{10, 10, 100, 40}));
    EXPECT_EQ(behind.font.points, 0);  // no font of the anchor unless asked for
    EXPECT_EQ(behind.flags, unsigned(Hidden));

    // chkB moved into the place of the dropped chkA; chkNew took chkB's place as the source has it.
    const ControlDef& b = *findControl(l, "chkB");
    EXPECT_STREQ(b.container, "frmBoxes");
    EXPECT_EQ(b.y, 20);
    EXPECT_STREQ(b.caption, "B");
    // chkNew gets chkB's box from the source (y 50), not chkB's moved one (y 20).
    const ControlDef& fresh = *findControl(l, "chkNew");
    EXPECT_STREQ(fresh.container, "frmBoxes");
    EXPECT_EQ((std::vector<int>{fresh.x, fresh.y, fresh.w, fresh.h}), (std::vector<int>{5, 50, 190, 25}));
    EXPECT_STREQ(fresh.font.family, "Arial");
    EXPECT_EQ(fresh.font.points, 12);
    EXPECT_STREQ(fresh.caption, "New");
    EXPECT_EQ(fresh.flags, unsigned(Checked));

    EXPECT_STREQ(findControl(l, "frmBoxes")->caption, "Options");
    EXPECT_STREQ(findControl(l, "lblNote")->caption, "");
    EXPECT_STREQ(findControl(l, "cmdGo")->caption, "Go");
    // The source is untouched.
    EXPECT_STREQ(findControl(kSource, "frmBoxes")->caption, "Boxes");
    // kSource is read again after the call; its chkB is still at y 50.
    EXPECT_EQ(findControl(kSource, "chkB")->y, 50);
}

TEST(ControlSet, AFrameThatIsDroppedTakesItsControlsAlong) {
    const char* const dropped[] = {"frmBoxes"};
    // chkA, chkB and chkC go with their frame, and tmrTick keeps its place after lblNote.
    const OwnedLayout out = withControlSet(kSource, {.dropped = dropped});
    EXPECT_EQ(names(out.def()), (std::vector<std::string>{"cmdGo", "lblNote", "tmrTick"}));
}

TEST(ControlSet, ATableThatDoesNotFitItsLayoutFailsAtOnce) {
    const char* const dropFrame[] = {"frmBoxes"};
    const AddedControl intoDroppedFrame[] = {{.control = {.name = "chkX", .kind = Kind::CheckBox}, .anchor = "chkA"}};
    const AddedControl noAnchor[] = {{.control = {.name = "chkX", .kind = Kind::CheckBox}, .anchor = "chkZ"}};
    const Slot movedNowhere[] = {{.name = "chkB", .anchor = "chkZ"}};
    const Slot missingMoved[] = {{.name = "chkZ", .anchor = "chkA"}};
    const Slot outOfItsFrame[] = {{.name = "chkB", .anchor = "cmdGo"}};
    // Each entry breaks the table in one way: an added control whose anchor is absent; an anchor
    // that sits inside a dropped frame; a move to an absent anchor; a move of an absent control;
    // and a move of chkB from frmBoxes to top-level cmdGo.
    const ControlSet bad[] = {
        {.added = noAnchor},
        {.dropped = dropFrame, .added = intoDroppedFrame},
        {.moved = movedNowhere},
        {.moved = missingMoved},
        {.moved = outOfItsFrame},
    };
    // Streaming `i` into the check tells which entry of `bad` failed to throw.
    for (size_t i = 0; i < std::size(bad); ++i) EXPECT_THROW(withControlSet(kSource, bad[i]), std::invalid_argument) << i;
}

}  // namespace
}  // namespace qor::layouts
