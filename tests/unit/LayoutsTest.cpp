// The fifteen scoreboard layouts and twelve replay bars as data: every control of the masters in
// every window, inside it, and the differences between the layouts that are designed.
#include "screens/layouts/Derive.h"
#include "screens/layouts/Layout.h"

#include <gtest/gtest.h>

#include <QRect>

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace qor::layouts {
namespace {

using ui::Kind;

// Every layout is held to this one's control list and order. The result of findLayout is
// dereferenced directly, so this name must be among allLayouts().
const LayoutDef& master() {
    return *findLayout("QOR1920x1080");
}
const LayoutDef& masterBar() {
    return *findReplayBar("Replay1920x1080");
}

// Timers, sockets and kind-less entries have no rectangle on screen, so the size and placement
// checks skip them.
bool visual(const ControlDef& c) {
    return c.kind != Kind::Timer && c.kind != Kind::Socket && c.kind != Kind::None;
}

// Each control's place in its window's coordinates.
std::map<std::string, QRect> windowRects(const LayoutDef& l) {
    // Children are placed by their container's already resolved rectangle, so nested frames add up
    // their offsets. For example, a frame at 100,50 holding a control at 10,20 gives 110,70.
    std::map<std::string, QRect> out;
    for (const ControlDef& c : l.controls) {
        QRect r(c.x, c.y, c.w, c.h);
        // out.at() throws std::out_of_range unless the container was listed before the control, so
        // a layout that names a frame after its children fails here.
        if (c.container) r.translate(out.at(c.container).topLeft());
        out[c.name] = r;
    }
    return out;
}

// Uses the screen size, not the window size, so a layout and its replay bar for the same screen
// give the same text, for example "1280x800".
std::string layoutSize(const LayoutDef& l) {
    return std::to_string(l.screenWidth) + "x" + std::to_string(l.screenHeight);
}

// Compares l with the master m, leaving out the names in missing. Position and size are not
// compared, since they differ by design; kind, flags, colours, whether there is a container, and
// timer values must all match.
void expectSameControlsAs(const LayoutDef& l, const LayoutDef& m, const std::set<std::string>& missing) {
    std::vector<std::string> names, expected;
    for (const ControlDef& c : l.controls) names.push_back(c.name);
    for (const ControlDef& c : m.controls)
        if (!missing.count(c.name)) expected.push_back(c.name);
    // The lists are compared as ordered vectors, so the same names in another order also fail.
    EXPECT_EQ(names, expected);
    for (const ControlDef& c : l.controls) {
        const ControlDef* mc = findControl(m, c.name);
        ASSERT_NE(mc, nullptr) << c.name;
        EXPECT_EQ(c.kind, mc->kind) << c.name;
        EXPECT_EQ(c.flags, mc->flags) << c.name;
        EXPECT_EQ(c.fore, mc->fore) << c.name;
        EXPECT_EQ(c.back, mc->back) << c.name;
        EXPECT_EQ(c.container == nullptr, mc->container == nullptr) << c.name;
        // The font floor applies only to controls for which the master sets a point size. Controls
        // that inherit their font are not checked.
        if (mc->font.points > 0) {
            EXPECT_GE(c.font.points, kMinFontPoints) << c.name;
        }
        if (c.kind == Kind::Timer) {
            EXPECT_EQ(c.value, mc->value) << c.name;
        }
    }
}

// The window rectangle starts at 0,0 because windowRects gives every control in window
// coordinates.
void expectInsideWindow(const LayoutDef& l) {
    const QRect window(0, 0, l.width, l.height);
    const auto rects = windowRects(l);
    for (const ControlDef& c : l.controls) {
        if (!visual(c)) continue;
        const QRect r = rects.at(c.name);
        EXPECT_GT(r.width(), 0) << c.name;
        EXPECT_GT(r.height(), 0) << c.name;
        EXPECT_TRUE(window.contains(r)) << c.name << " lies outside the window";
        if (c.container) {
            // The container's own rectangle is already in window coordinates, so a child is
            // checked against where its frame really lies.
            EXPECT_TRUE(rects.at(c.container).contains(r)) << c.name << " leaves its frame";
        }
    }
}

TEST(Layouts, EveryLayoutHasTheMastersControlsInsideItsWindow) {
    ASSERT_EQ(allLayouts().size(), 15u);
    // The window-to-screen difference is taken from the master and required of every layout. For
    // example, if the master's window were 16 px narrower than its screen, so must every other
    // layout's window be.
    const int frameW = master().screenWidth - master().width, frameH = master().screenHeight - master().height;
    std::set<std::string> names;
    for (const LayoutDef* l : allLayouts()) {
        SCOPED_TRACE(l->name);
        names.insert(l->name);
        // A tablet layout carries a trailing "T", so the 1280x800 tablet layout must be named
        // "QOR1280x800T".
        EXPECT_EQ(std::string(l->name), "QOR" + layoutSize(*l) + (l->tablet ? "T" : ""));
        // The window is the screen less the master's frame.
        EXPECT_EQ(l->width, l->screenWidth - frameW);
        EXPECT_EQ(l->height, l->screenHeight - frameH);
        expectSameControlsAs(*l, master(), {});
        expectInsideWindow(*l);
        // Pointer equality: the lookup must give back the registered entry itself, not a copy.
        EXPECT_EQ(findLayout(l->name), l);
    }
    // Fifteen distinct names among fifteen layouts means no name appears twice.
    EXPECT_EQ(names.size(), 15u);
    // A size with no layout must give nullptr, not the nearest layout.
    EXPECT_EQ(findLayout("QOR1366x768"), nullptr);
}

TEST(Layouts, EveryReplayBarHasTheMasterBarsControlsInsideItsWindow) {
    ASSERT_EQ(allReplayBars().size(), 12u);
    for (const LayoutDef* b : allReplayBars()) {
        SCOPED_TRACE(b->name);
        const std::string size = layoutSize(*b);
        EXPECT_EQ(std::string(b->name), "Replay" + size);
        EXPECT_EQ(b->back, 0x404040);
        // Bars take the same width margin as the scoreboards. Their height is left unchecked.
        EXPECT_EQ(b->width, b->screenWidth - (master().screenWidth - master().width));
        const bool twoSmallest = size == "640x480" || size == "800x600";
        // Only the two smallest bars lack "Line1". All other bars must match the master bar
        // exactly.
        expectSameControlsAs(*b, masterBar(), twoSmallest ? std::set<std::string>{"Line1"} : std::set<std::string>{});
        expectInsideWindow(*b);
        // The bar is no wider than the scoreboard it lies over.
        EXPECT_LE(b->width, b->screenWidth);
    }
}

// Each set lists the sizes where a bar departs from the others. Sizes outside a set must have the
// opposite value.
TEST(Layouts, ReplayBarsDifferAsDesigned) {
    const std::set<std::string> goTo{"640x480", "800x600", "1024x600", "1024x768"};
    const std::set<std::string> keyPreview{"1280x768", "1280x800", "1360x768"};
    const std::set<std::string> parks{"640x480", "800x600", "1024x600", "1024x768", "1680x1050", "1920x1080"};
    for (const LayoutDef* b : allReplayBars()) {
        const std::string size = layoutSize(*b);
        SCOPED_TRACE(size);
        EXPECT_STREQ(findControl(*b, "cmdGotoMark")->caption, goTo.count(size) ? "GoTo" : "Go To");
        EXPECT_EQ(b->keyPreview, keyPreview.count(size) == 1);
        EXPECT_EQ(b->haltOptionsPark, parks.count(size) == 1);
        EXPECT_STREQ(findControl(*b, "cmdSpeed")->caption, "1/2");
        // Checked is a bit in flags, so any nonzero result means the halt option starts selected.
        EXPECT_TRUE(findControl(*b, "optHaltRT")->flags & Checked);
    }
}

// The tablets map fixes which bar each tablet layout gets. Normal layouts are held only to
// matching sizes.
TEST(Layouts, EveryLayoutGoesWithTheReplayBarOfItsSize) {
    const std::map<std::string, std::string> tablets{{"QOR1280x800T", "Replay1280x800"},
                                                     {"QOR1360x768T", "Replay1360x768"},
                                                     {"QOR1600x900T", "Replay1600x900"},
                                                     {"QOR1920x1080T", "Replay1920x1080"}};
    std::set<std::string> used;
    for (const LayoutDef* l : allLayouts()) {
        const LayoutDef* bar = replayBarFor(*l);
        ASSERT_NE(bar, nullptr) << l->name;
        EXPECT_EQ(layoutSize(*bar), layoutSize(*l)) << l->name;
        if (l->tablet) {
            EXPECT_EQ(bar->name, tablets.at(l->name));
        }
        used.insert(bar->name);
    }
    EXPECT_EQ(used.size(), 12u);  // Replay1280x800 serves only the tablet layout
}

// The sets list the layouts whose design captions differ. Every other layout must carry the other
// caption, including the empty caption.
TEST(Layouts, DesignCaptionsDifferWhereTheLayoutsDo) {
    const std::set<std::string> priorityLong{"QOR640x480", "QOR800x600", "QOR1024x768", "QOR1280x1024"};
    const std::set<std::string> tenMinutes{"QOR1280x1024", "QOR1680x1050"};
    const std::set<std::string> fourSmallest{"QOR640x480", "QOR800x600", "QOR1024x600", "QOR1024x768"};
    for (const LayoutDef* l : allLayouts()) {
        const std::string n = l->name;
        SCOPED_TRACE(n);
        const bool longPriority = priorityLong.count(n) == 1;
        EXPECT_STREQ(findControl(*l, "lblPriority_Left")->caption, longPriority ? "Priority Left" : "Priority");
        EXPECT_STREQ(findControl(*l, "lblPriority_Right")->caption, longPriority ? "Priority Right" : "Priority");
        EXPECT_STREQ(findControl(*l, "lblMins")->caption, tenMinutes.count(n) ? "10" : "0");
        EXPECT_STREQ(findControl(*l, "lblRound")->caption, n == "QOR1600x900T" ? "1" : "");
        const bool small = fourSmallest.count(n) == 1;
        EXPECT_STREQ(findControl(*l, "cmdWeapon_Select")->caption, small ? "" : "&Weapon");
        const char* mute = findControl(*l, "chkMute")->caption;
        EXPECT_STREQ(mute, small ? "Check1" : "");
        EXPECT_EQ(l->tablet, n.back() == 'T');
    }
}

// The controls a click or touch acts on, which must not cover each other.
bool touchTarget(const ControlDef& c) {
    // Only these labels take clicks or touches. Other labels may overlap freely.
    static const std::set<std::string> labels{"lblScore_Left", "lblScore_Right", "lblMins", "lblPriority_Left",
                                              "lblPriority_Right", "lbl1sec", "lbl10sec"};
    switch (c.kind) {
    // "cmdNothing" is the one button left out, so it may lie under or over other targets.
    case Kind::Button: return std::strcmp(c.name, "cmdNothing") != 0;
    case Kind::CheckBox:
    case Kind::Option:
    case Kind::Slider: return true;
    case Kind::Label: return labels.count(c.name) == 1;
    case Kind::Image: return std::strcmp(c.name, "imgSpeaker") == 0;
    default: return false;
    }
}

// The bars are checked together with the scoreboards, each within its own window.
TEST(Layouts, NoTouchTargetCoversAnother) {
    std::vector<const LayoutDef*> all(allLayouts().begin(), allLayouts().end());
    all.insert(all.end(), allReplayBars().begin(), allReplayBars().end());
    for (const LayoutDef* l : all) {
        SCOPED_TRACE(l->name);
        const auto rects = windowRects(*l);
        for (const ControlDef& a : l->controls) {
            for (const ControlDef& b : l->controls) {
                // Comparing addresses inside the one vector visits each unordered pair once and
                // skips a control paired with itself.
                if (&a >= &b || !touchTarget(a) || !touchTarget(b)) continue;
                // QRect::intersects needs a shared area, so targets that touch edge to edge still
                // pass.
                EXPECT_FALSE(rects.at(a.name).intersects(rects.at(b.name))) << a.name << " covers " << b.name;
            }
        }
    }
}

TEST(Layouts, TheFourThreeLayoutsStandTheCommandButtonsInARowUnderTheClock) {
    for (const char* name : {"QOR640x480", "QOR800x600", "QOR1024x768"}) {
        SCOPED_TRACE(name);
        const auto r = windowRects(*findLayout(name));
        const QRect start = r.at("cmdStart_Clock"), all = r.at("cmdReset_All"), time = r.at("cmdReset_Time");
        EXPECT_EQ(start.top(), all.top());
        EXPECT_EQ(all.top(), time.top());
        // QRect::right() is x + width − 1, so "less than left()" allows a zero-pixel gap but no
        // overlap.
        EXPECT_LT(start.right(), all.left());
        EXPECT_LT(all.right(), time.left());
        EXPECT_GT(start.top(), r.at("lblMins").bottom());
        EXPECT_GT(r.at("cmdWeapon_Select").top(), start.bottom());
        EXPECT_LT(r.at("cmdWeapon_Select").bottom(), r.at("frmControl_Panel").top());
        // The bottom band keeps the frames and the about and quit buttons.
        EXPECT_GT(r.at("frmNum_of_Periods").top(), r.at("lblScore_Left").bottom());
    }
    // Elsewhere they stand stacked in the bottom band.
    const auto r = windowRects(*findLayout("QOR1280x768"));
    EXPECT_LT(r.at("cmdStart_Clock").bottom(), r.at("cmdReset_All").top());
    EXPECT_EQ(r.at("cmdStart_Clock").left(), r.at("cmdReset_All").left());
}

TEST(Layouts, TabletLayoutsHaveLargerTouchTargetsThanTheNormalOnes) {
    const std::pair<const char*, const char*> pairs[] = {
        {"QOR1360x768T", "QOR1360x768"}, {"QOR1600x900T", "QOR1600x900"}, {"QOR1920x1080T", "QOR1920x1080"}};
    for (const auto& [tabletName, normalName] : pairs) {
        SCOPED_TRACE(tabletName);
        const auto t = windowRects(*findLayout(tabletName));
        const auto n = windowRects(*findLayout(normalName));
        for (const ControlDef& c : findLayout(tabletName)->controls) {
            // Labels are left out of the area check. Buttons, boxes, options, sliders and the
            // speaker image must not shrink on the tablet.
            if (!touchTarget(c) || c.kind == Kind::Label) continue;
            const QRect a = t.at(c.name), b = n.at(c.name);
            EXPECT_GE(a.width() * a.height(), b.width() * b.height()) << c.name;
        }
        for (const char* button : {"cmdScore_Left_Up", "cmdScore_Right_Dn", "cmdCard_Left", "cmdStart_Clock", "Quit"}) {
            const QRect a = t.at(button), b = n.at(button);
            // The area must exceed the normal one by more than a quarter. For example, 100×40 =
            // 4000 gives 5000, so the tablet button needs more than 5000 px². Integer division
            // runs after the multiplication.
            EXPECT_GT(a.width() * a.height(), b.width() * b.height() * 5 / 4) << button;
        }
    }
}

TEST(Layouts, ScalingKeepsProportionsAndDoublesEverythingAtTwice) {
    // Scaling keeps the master's name.
    const OwnedLayout big = scaled(master(), 2.0);
    EXPECT_EQ(big.def().width, 2 * master().width);
    EXPECT_EQ(big.def().height, 2 * master().height);
    EXPECT_STREQ(big.def().name, "QOR1920x1080");
    ASSERT_EQ(big.def().controls.size(), master().controls.size());
    for (size_t i = 0; i < master().controls.size(); ++i) {
        const ControlDef& a = master().controls[i];
        const ControlDef& b = big.def().controls[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(b.x, 2 * a.x);
        EXPECT_EQ(b.y, 2 * a.y);
        EXPECT_EQ(b.w, 2 * a.w);
        EXPECT_EQ(b.h, 2 * a.h);
        EXPECT_DOUBLE_EQ(b.font.points, 2 * a.font.points);
        if (a.kind == Kind::Shape) {
            // For shapes, value is scaled together with the geometry.
            EXPECT_EQ(b.value, 2 * a.value);
        }
    }
    // A copy stands on its own.
    OwnedLayout copy = big;
    // The copied definition must point into the copy's own control vector. If it still pointed
    // into big's, it would dangle once big is gone.
    EXPECT_EQ(copy.def().controls.data(), copy.controls.data());
    EXPECT_EQ(copy.def().width, big.def().width);
}

TEST(Layouts, NeighboursKeepTouchingWhenScaled) {
    // The clock's three labels and the two click zones of the seconds touch edge to edge; at any
    // scale they still do, with no gap and no overlap.
    for (double f : {0.33, 0.531, 0.707, 1.25, 1.5, 2.0}) {
        const OwnedLayout l = scaled(master(), f);
        // Right edge as x + w. Equality with the neighbour's x means no gap and no overlap, even
        // after rounding at odd factors such as 0.531.
        auto right = [&](const char* n) { return findControl(l.def(), n)->x + findControl(l.def(), n)->w; };
        auto left = [&](const char* n) { return findControl(l.def(), n)->x; };
        EXPECT_EQ(right("lblMins"), left("lblColon")) << f;
        EXPECT_EQ(right("lblColon"), left("lblSecs")) << f;
        EXPECT_EQ(right("lbl10sec"), left("lbl1sec")) << f;
    }
}

}  // namespace
}  // namespace qor::layouts
