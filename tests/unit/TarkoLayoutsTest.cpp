// Tarko2's eleven scoreboard layouts: made from qor2's of the same size with Tarko2's control set,
// built into real windows, each with its replay bar; the band table that picks one for a screen;
// the three game pictures.
#include "engine/Controls.h"
#include "screens/Scoreboard.h"
#include "screens/layouts/Layout.h"
#include "tarko/screens/GamePictures.h"
#include "tarko/screens/Layouts.h"
#include "tests/support/TestApp.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Places read as "x,y wxh" in a failure.
void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace qor {
namespace {

using layouts::ControlDef;
using layouts::LayoutDef;
using ui::Kind;

// Lists the eleven screen sizes in the same order as tarko::scoreboardLayouts() returns its
// layouts, because the data test compares entry i of the two. The size test at the end of the
// band-table test splits each entry at the 'x' to get a width and a height.
const char* const kSizes[] = {"640x480",  "800x600",  "1024x600", "1024x768",  "1280x768", "1280x1024",
                              "1360x768", "1440x900", "1600x900", "1680x1050", "1920x1080"};

// Spells a layout's screen size as "WxH" so that it can be compared with kSizes and Band::size.
// For example, a screenWidth of 1024 and a screenHeight of 768 give "1024x768". It reads
// screenWidth/screenHeight, not the window's width/height, which the layout tests compare
// separately.
std::string sizeOf(const LayoutDef& l) {
    return std::to_string(l.screenWidth) + "x" + std::to_string(l.screenHeight);
}

// ---- the band table ---------------------------------------------------------------------------

struct Band {
    // Screen size handed to bandLayout. The cases include 0x0 and -1x-1, which must still yield a
    // layout.
    int w, h;
    // Expected layout size as text; prefixed with "QOR", it is also the expected layout name.
    const char* size;
};

// Drives bandLayout with real screens and with both sides of every width and height edge. Each
// pair of cases one pixel apart makes an off-by-one in either comparison fail. A screen larger
// than every band, such as 2560x1440 or 3840x2160, falls to the largest layout, 1920x1080.
TEST(TarkoBandTable, EveryScreenSizeGivesOneOfTheElevenLayouts) {
    // Every case's screen size is paired with the size of the layout it must get. Several screens
    // map to one layout, so the trace at the loop's head names the screen, not the result.
    const Band cases[] = {
        // The screens the chooser is known to meet.
        {1366, 768, "1360x768"}, {1920, 1080, "1920x1080"}, {2560, 1440, "1920x1080"}, {1920, 1024, "1680x1050"},
        {1920, 1000, "1600x900"}, {1280, 800, "1280x768"}, {1280, 720, "1024x600"}, {1400, 1050, "1280x1024"},
        {1600, 1200, "1680x1050"}, {1024, 600, "1024x600"}, {799, 1200, "640x480"}, {1920, 540, "640x480"},
        {3840, 2160, "1920x1080"}, {0, 0, "640x480"}, {-1, -1, "640x480"},
        // The width bands' edges, at the tallest height, where every band differs.
        {799, 1080, "640x480"}, {800, 1080, "800x600"}, {1023, 1080, "800x600"}, {1024, 1080, "1024x768"},
        {1279, 1080, "1024x768"}, {1280, 1080, "1280x1024"}, {1359, 1080, "1280x1024"}, {1360, 1080, "1280x1024"},
        {1439, 1080, "1280x1024"}, {1440, 1080, "1440x900"}, {1599, 1080, "1440x900"}, {1600, 1080, "1680x1050"},
        {1919, 1080, "1680x1050"}, {1920, 1080, "1920x1080"},
        // ... and at 768 pixels high.
        {1359, 768, "1280x768"}, {1360, 768, "1360x768"}, {1599, 768, "1360x768"}, {1600, 768, "1280x768"},
        // The height bands' edges, in the widest band.
        {1920, 569, "640x480"}, {1920, 570, "1024x600"}, {1920, 737, "1024x600"}, {1920, 738, "1280x768"},
        {1920, 869, "1280x768"}, {1920, 870, "1600x900"}, {1920, 993, "1600x900"}, {1920, 994, "1600x900"},
        {1920, 1019, "1600x900"}, {1920, 1020, "1680x1050"}, {1920, 1049, "1680x1050"}, {1920, 1050, "1920x1080"},
        // ... and where 994 makes the difference.
        {1280, 993, "1280x768"}, {1280, 994, "1280x1024"}, {1440, 869, "1360x768"}, {1440, 870, "1440x900"},
        // Below 570 pixels high every width gives the smallest.
        {800, 569, "640x480"}, {1024, 569, "640x480"}, {1360, 1, "640x480"},
    };
    // Fetched once so that the pointer search below proves bandLayout returns an entry of this
    // very table, not a copy with the same size.
    const auto all = tarko::scoreboardLayouts();
    for (const Band& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const LayoutDef& l = tarko::bandLayout(c.w, c.h);
        EXPECT_EQ(sizeOf(l), c.size);
        // The layout's name is "QOR" plus its size, for example "QOR1360x768" for a 1366x768
        // screen.
        EXPECT_EQ(std::string(l.name), std::string("QOR") + c.size);
        EXPECT_NE(std::find(all.begin(), all.end(), &l), all.end()) << "not one of Tarko2's layouts";
    }
    // Each of the eleven sizes gives its own layout, and the replay bar of that size.
    for (const char* size : kSizes) {
        SCOPED_TRACE(size);
        const std::string s = size;
        // Parses "1024x768" into w = 1024 (the text before the 'x') and h = 768 (the text after
        // it).
        const int w = std::stoi(s.substr(0, s.find('x'))), h = std::stoi(s.substr(s.find('x') + 1));
        // A layout's own size must fall inside its own band and choose that layout again.
        const LayoutDef& l = tarko::bandLayout(w, h);
        EXPECT_EQ(sizeOf(l), s);
        EXPECT_EQ(std::string(tarko::replayBarFor(l)->name), "Replay" + s);
    }
    // A screen that is not one of the eleven sizes gets the replay bar of the layout chosen for
    // it. So 1366x768 gets Replay1360x768, not a bar named for its own size.
    EXPECT_STREQ(tarko::replayBarFor(tarko::bandLayout(1366, 768))->name, "Replay1360x768");
    EXPECT_STREQ(tarko::replayBarFor(tarko::bandLayout(1920, 1000))->name, "Replay1600x900");
}

// ---- the layouts as data ----------------------------------------------------------------------

TEST(TarkoLayouts, ElevenLayoutsEachWithTheReplayBarOfItsSize) {
    const auto all = tarko::scoreboardLayouts();
    const auto bars = tarko::replayBars();
    // These ASSERTs stop the test before kSizes[i] or bars[i] could be indexed past their end when
    // the counts differ.
    ASSERT_EQ(all.size(), std::size(kSizes));
    ASSERT_EQ(bars.size(), all.size());
    std::set<std::string> barNames;
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(kSizes[i]);
        EXPECT_EQ(sizeOf(*all[i]), kSizes[i]);
        EXPECT_EQ(std::string(all[i]->name), std::string("QOR") + kSizes[i]);
        // None of Tarko2's layouts is a tablet layout.
        EXPECT_FALSE(all[i]->tablet);
        // Looking a layout up by its own name returns the same pointer, so no two layouts share a
        // name.
        EXPECT_EQ(tarko::findLayout(all[i]->name), all[i]);
        // The bars are qor2's own, one per size.
        ASSERT_NE(bars[i], nullptr);
        // The bar is pointer-equal to the one qor2's findReplayBar returns, so Tarko2 reuses
        // qor2's bar objects.
        EXPECT_EQ(bars[i], layouts::findReplayBar(std::string("Replay") + kSizes[i]));
        EXPECT_EQ(tarko::replayBarFor(*all[i]), bars[i]);
        // The layout's replayBar field names the same bar that replayBarFor returns.
        EXPECT_EQ(std::string(all[i]->replayBar), bars[i]->name);
        barNames.insert(bars[i]->name);
    }
    // Eleven distinct names for eleven layouts means no two layouts share a bar.
    EXPECT_EQ(barNames.size(), 11u);
    EXPECT_EQ(barNames.count("Replay1280x800"), 0u);
    // Names outside the eleven, including the tablet "T" variants and 1366x768, are not found.
    for (const char* none : {"QOR1280x800T", "QOR1360x768T", "QOR1920x1080T", "QOR1366x768", ""})
        EXPECT_EQ(tarko::findLayout(none), nullptr) << none;
}

// qor2's controls that Tarko2's scoreboard lacks.
const char* const kQor2Only[] = {ctl::chkAuto_Weapon, ctl::chkBreakAt,   ctl::cmdNonCombat, ctl::shpNonCombat,
                                 ctl::lblRound,       ctl::shpLtBell,    ctl::shpLtStrip,   ctl::shpRtBell,
                                 ctl::shpRtStrip,     ctl::tmrBroadcastIP, ctl::wskBroadcast, "wskTCPConx(0)"};
// These four controls exist only in Tarko2's layouts. They are filtered out before the order of
// the shared controls is compared with qor2's.
const char* const kAdded[] = {ctl::imgTarko, ctl::imgZelvan, ctl::imgMorvex, ctl::chkOffTargetSounds};

// Compares names by their text, because the same name can come from different tables as a
// different pointer. An empty list gives false.
bool among(const char* name, std::span<const char* const> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return std::string(n) == name; });
}

// Each Tarko2 layout is checked against qor2's layout of the same name. The qor2 lookup is
// dereferenced unchecked, so every Tarko2 name must also exist in qor2.
TEST(TarkoLayouts, EachIsQor2sLayoutOfItsSizeWithTarko2sControlSet) {
    for (const LayoutDef* l : tarko::scoreboardLayouts()) {
        SCOPED_TRACE(l->name);
        const LayoutDef& q = *layouts::findLayout(l->name);
        // The same window.
        EXPECT_EQ(l->width, q.width);
        EXPECT_EQ(l->height, q.height);
        EXPECT_EQ(l->back, q.back);
        // qor2's controls less its own, in qor2's order, and the four added ones.
        std::vector<std::string> kept, expected;
        // kept holds Tarko2's controls without the added four; expected holds qor2's controls
        // without qor2's own. Comparing the two vectors checks the order as well as the members.
        for (const ControlDef& c : l->controls)
            if (!among(c.name, kAdded)) kept.push_back(c.name);
        for (const ControlDef& c : q.controls)
            if (!among(c.name, kQor2Only)) expected.push_back(c.name);
        EXPECT_EQ(kept, expected);
        // With kept equal to expected, this count means exactly four entries were filtered out as
        // added controls.
        EXPECT_EQ(l->controls.size(), expected.size() + std::size(kAdded));

        // Every control they share keeps qor2's place and font, but "Auto Score Epee", which
        // closes up into the row that "Auto Weapon" leaves.
        for (const ControlDef& c : l->controls) {
            const ControlDef* qc = layouts::findControl(q, c.name);
            // Controls that qor2 lacks are checked further down, not here.
            if (!qc) continue;
            SCOPED_TRACE(c.name);
            // Only the place comes from Auto Weapon's entry for chkAuto_Score_Epee. Kind, flags
            // and font are still compared with its own qor2 entry, qc.
            const ControlDef& place =
                std::string(c.name) == ctl::chkAuto_Score_Epee ? *layouts::findControl(q, ctl::chkAuto_Weapon) : *qc;
            EXPECT_EQ(QRect(c.x, c.y, c.w, c.h), QRect(place.x, place.y, place.w, place.h));
            EXPECT_EQ(c.kind, qc->kind);
            EXPECT_EQ(c.flags, qc->flags);
            EXPECT_EQ(c.font.points, qc->font.points);
        }
        // The game pictures lie behind the game button, in its place; the new box is in the
        // options frame where "Auto Score Epee" was, with its font.
        const auto index = [&](const char* n) {
            for (size_t i = 0; i < l->controls.size(); ++i)
                if (std::string(l->controls[i].name) == n) return i;
            return l->controls.size();
        };
        // The game button's place is taken from qor2's layout; the loop above already requires
        // Tarko2's to match it.
        const ControlDef& button = *layouts::findControl(q, ctl::cmdWeapon_Select);
        for (const char* img : {ctl::imgTarko, ctl::imgZelvan, ctl::imgMorvex}) {
            const ControlDef& c = *layouts::findControl(*l, img);
            EXPECT_EQ(QRect(c.x, c.y, c.w, c.h), QRect(button.x, button.y, button.w, button.h)) << img;
            // Each picture must come before the button in the control list.
            EXPECT_LT(index(img), index(ctl::cmdWeapon_Select)) << img;
        }
        const ControlDef& sounds = *layouts::findControl(*l, ctl::chkOffTargetSounds);
        const ControlDef& epee = *layouts::findControl(q, ctl::chkAuto_Score_Epee);
        // The new box takes the place that "Auto Score Epee" has in qor2, since that box moved up
        // into Auto Weapon's row.
        EXPECT_EQ(QRect(sounds.x, sounds.y, sounds.w, sounds.h), QRect(epee.x, epee.y, epee.w, epee.h));
        EXPECT_STREQ(sounds.container, ctl::frmAuto_Options);
        EXPECT_EQ(sounds.font.points, epee.font.points);
        EXPECT_STREQ(sounds.font.family, epee.font.family);
    }
}

// ---- the layouts built into windows -----------------------------------------------------------

struct Expected {
    // Looked up in the built form by this name.
    const char* name;
    // Kind the built control must report.
    Kind kind;
    // Visibility at design time.
    bool visible;
    const char* caption;  // nullptr: not checked
    int fore = -1;        // -1: not checked
    int value = -1;       // check boxes and options: 1 ticked, 0 not; -1: not checked
};

// Tarko2's scoreboard, every control with its design state; the same in every layout.
const Expected kControls[] = {
    {ctl::imgTouchLeft, Kind::Image, true, nullptr},
    {ctl::imgTouchRight, Kind::Image, true, nullptr},
    {ctl::imgTchLtSm, Kind::Image, false, nullptr},
    {ctl::imgOffTgtLtSm, Kind::Image, false, nullptr},
    {ctl::imgOffTgtRtSm, Kind::Image, false, nullptr},
    {ctl::imgTchRtSm, Kind::Image, false, nullptr},
    {ctl::shpLeft_Blocking, Kind::Shape, true, nullptr},
    {ctl::shpRight_Blocking, Kind::Shape, true, nullptr},
    {ctl::imgFlickLeftValid, Kind::Image, true, nullptr},
    {ctl::imgFlickLeftOT, Kind::Image, true, nullptr},
    {ctl::imgFlickRightOT, Kind::Image, true, nullptr},
    {ctl::imgFlickRightValid, Kind::Image, true, nullptr},
    {ctl::lblFlickLtOn, Kind::Label, true, "", 0},
    {ctl::lblFlickLtOff, Kind::Label, true, "", 0},
    {ctl::lblFlickRtOff, Kind::Label, true, "", 0},
    {ctl::lblFlickRtOn, Kind::Label, true, "", 0},
    {ctl::lblScoringDisarmed, Kind::Label, false, "Scoring Disarmed", 0xFFFF},
    {ctl::lblMins, Kind::Label, true, "0", 0xFFFFFF},
    {ctl::lblColon, Kind::Label, true, ":", 0xFFFFFF},
    {ctl::lblSecs, Kind::Label, true, "00", 0xFFFFFF},
    {ctl::lbl1sec, Kind::Label, true, ""},
    {ctl::lbl10sec, Kind::Label, true, ""},
    {ctl::lblScore_Left, Kind::Label, true, "0", 0xFF},
    {ctl::lblScore_Right, Kind::Label, true, "0", 0xFF00},
    {ctl::cmdScore_Left_Up, Kind::Button, true, "+"},
    {ctl::cmdScore_Right_Up, Kind::Button, true, "+"},
    {ctl::cmdScore_Left_Dn, Kind::Button, true, "-"},
    {ctl::cmdScore_Right_Dn, Kind::Button, true, "-"},
    {ctl::cmdCard_Left, Kind::Button, true, "Card"},
    {ctl::cmdCard_Right, Kind::Button, true, "Card"},
    {ctl::shpCard_Left, Kind::Shape, true, nullptr},
    {ctl::shpCard_Right, Kind::Shape, true, nullptr},
    {ctl::lblPriority_Left, Kind::Label, true, "Priority", 0x404040},
    {ctl::lblPriority_Right, Kind::Label, true, "Priority", 0x404040},
    {ctl::cmdStart_Clock, Kind::Button, true, "Start"},
    {ctl::cmdReset_All, Kind::Button, true, "Reset All"},
    {ctl::cmdReset_Time, Kind::Button, true, "Reset Time"},
    {ctl::cmdWeapon_Select, Kind::Button, true, "&Weapon"},
    {ctl::imgTarko, Kind::Image, false, nullptr},
    {ctl::imgZelvan, Kind::Image, false, nullptr},
    {ctl::imgMorvex, Kind::Image, false, nullptr},
    // The weapon pictures that the shared code may read stay, hidden, as in qor2.
    {ctl::imgFoil, Kind::Image, false, nullptr},
    {ctl::imgEpee, Kind::Image, false, nullptr},
    {ctl::imgSaber, Kind::Image, false, nullptr},
    {ctl::frmNum_of_Periods, Kind::Frame, true, "# of Periods"},
    {ctl::chkNoPeriods, Kind::CheckBox, true, "Team", 0xFFFFFF, 0},
    {ctl::optPeriods1, Kind::Option, true, "1", 0xFFFFFF, 1},
    {ctl::optPeriods2, Kind::Option, true, "2", 0x404040, 0},
    {ctl::optPeriods3, Kind::Option, true, "3", 0x404040, 0},
    {ctl::frmAuto_Options, Kind::Frame, true, "Options"},
    {ctl::chkSelf_Start, Kind::CheckBox, true, "Self-Start", 0xFFFFFF, 0},
    {ctl::chkAuto_Score_Epee, Kind::CheckBox, true, "Auto Score Epee", 0xFFFFFF, 1},
    {ctl::chkOffTargetSounds, Kind::CheckBox, true, "Off-Target Sounds", 0xFFFFFF, 1},
    {ctl::frmControl_Panel, Kind::Frame, true, "Control Panel"},
    {ctl::cmdBig_Lights, Kind::Button, true, nullptr},
    {ctl::cmdInfo_Display, Kind::Button, true, nullptr},
    {ctl::cmdReplay, Kind::Button, true, nullptr},
    {ctl::cmdSound_Config, Kind::Button, true, nullptr},
    {ctl::cmdTiming_Config, Kind::Button, true, nullptr},
    {ctl::cmdHelp, Kind::Button, true, nullptr},
    {ctl::frmSounds, Kind::Frame, true, nullptr},
    {ctl::chkMute, Kind::CheckBox, true, "", -1, 1},
    {ctl::sldSound_Volume, Kind::Slider, true, nullptr},
    {ctl::imgSpeaker, Kind::Image, true, nullptr},
    {ctl::cmdAbout, Kind::Button, true, nullptr},
    {ctl::Quit, Kind::Button, true, nullptr},
    {ctl::cmdNothing, Kind::Button, true, nullptr},
    {ctl::TimerAckTch, Kind::Timer, false, nullptr},
};

TEST(TarkoScoreboards, EveryLayoutBuildsWithExactlyTarko2sControlsInTheirDesignState) {
    // Called before any form is built, as in every test here that creates widgets.
    test::app();
    std::vector<std::string> expectedNames;
    for (const Expected& e : kControls) expectedNames.push_back(e.name);
    // Both name lists are sorted, so the comparison ignores creation order and fails on any
    // control too many or too few.
    std::sort(expectedNames.begin(), expectedNames.end());
    for (const LayoutDef* layout : tarko::scoreboardLayouts()) {
        SCOPED_TRACE(layout->name);
        const auto form = buildLayoutForm(*layout);
        EXPECT_EQ(form->width(), layout->width);
        EXPECT_EQ(form->height(), layout->height);
        std::vector<std::string> names;
        for (const ui::Control* c : form->controls()) names.push_back(c->name());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, expectedNames);
        // Repeats the absence check for qor2's own controls, one by one, so that a failure names
        // the control.
        for (const char* n : kQor2Only) EXPECT_FALSE(form->has(n)) << n;

        // Each control in its design state; a failure names the control and what differs.
        for (const Expected& e : kControls) {
            const ui::Control* c = form->find(e.name);
            ASSERT_NE(c, nullptr) << e.name;
            // Kind and visibility are checked in one expectation, with the control's name in the
            // message.
            EXPECT_TRUE(c->kind() == e.kind && c->visible() == e.visible) << e.name;
            EXPECT_TRUE(!e.caption || c->caption() == QLatin1String(e.caption)) << e.name << ": " << c->caption().toStdString();
            EXPECT_TRUE(e.fore < 0 || c->foreColor() == e.fore) << e.name << ": " << std::hex << c->foreColor();
            EXPECT_TRUE(e.value < 0 || c->value() == e.value) << e.name << ": " << c->value();
        }
        // The timer is built disabled, with a 250 ms interval.
        EXPECT_FALSE(form->ctl(ctl::TimerAckTch).enabled());
        EXPECT_EQ(form->ctl(ctl::TimerAckTch).interval(), 250);
        const std::pair<const char*, const char*> tips[] = {
            {ctl::cmdBig_Lights, "Big/Small Light Toggle"},   {ctl::cmdInfo_Display, "Enhanced Information Display"},
            {ctl::cmdReplay, "Replay Mode"},                  {ctl::cmdSound_Config, "Sound Configuration"},
            {ctl::cmdTiming_Config, "Weapon Parameters and Defaults"}, {ctl::cmdHelp, "Help"},
            {ctl::chkMute, "Mute Hits"},                      {ctl::cmdAbout, "About QOR"},
            {ctl::Quit, "Quit QOR"},
        };
        // Tooltips are compared as Latin-1 text.
        for (const auto& [name, tip] : tips) EXPECT_EQ(form->ctl(name).toolTip(), QString::fromLatin1(tip)) << name;
    }
}

// Checks the geometry and fonts of every widget in every layout once it is built.
TEST(TarkoScoreboards, EveryControlLiesInsideItsWindowOrFrameWithAReadableFont) {
    test::app();
    for (const LayoutDef* layout : tarko::scoreboardLayouts()) {
        SCOPED_TRACE(layout->name);
        const auto form = buildLayoutForm(*layout);
        for (ui::Control* c : form->controls()) {
            QWidget* w = c->widget();
            // A control without a widget has no geometry to check.
            if (!w) continue;
            SCOPED_TRACE(c->name());
            QWidget* parent = w->parentWidget();
            ASSERT_NE(parent, nullptr);
            EXPECT_GT(w->width(), 0);
            EXPECT_GT(w->height(), 0);
            // rect() is the parent's own area starting at 0,0, and geometry() is in the parent's
            // coordinates. So this holds only when the widget lies wholly inside its parent.
            EXPECT_TRUE(parent->rect().contains(w->geometry()))
                << "at " << w->x() << "," << w->y() << " " << w->width() << "x" << w->height() << " in "
                << parent->width() << "x" << parent->height();
            const ControlDef* def = layouts::findControl(*layout, c->name());
            ASSERT_NE(def, nullptr);
            // Only controls whose definition sets a point size are checked for font.
            if (def->font.points > 0) {
                EXPECT_GE(w->font().pointSizeF(), layouts::kMinFontPoints);
                // No text is taller than its control.
                EXPECT_LE(QFontMetrics(w->font()).capHeight(), w->height());
            }
        }
        // The frames hold their check boxes in the same font as the frame's other boxes.
        EXPECT_EQ(form->ctl(ctl::chkOffTargetSounds).widget()->font(), form->ctl(ctl::chkSelf_Start).widget()->font());
        // The new box is a child of the Options frame's widget, not of the window.
        EXPECT_EQ(form->ctl(ctl::chkOffTargetSounds).widget()->parentWidget(),
                  form->ctl(ctl::frmAuto_Options).widget());
        // The three options stand one under the other without overlapping.
        const QRect self = form->ctl(ctl::chkSelf_Start).widget()->geometry();
        const QRect epee = form->ctl(ctl::chkAuto_Score_Epee).widget()->geometry();
        const QRect sounds = form->ctl(ctl::chkOffTargetSounds).widget()->geometry();
        // Self-Start, Auto Score Epee and Off-Target Sounds must run top to bottom in that order.
        EXPECT_LE(self.bottom(), epee.top());
        EXPECT_LE(epee.bottom(), sounds.top());
        // The game pictures are drawn behind the game button.
        QWidget* button = form->ctl(ctl::cmdWeapon_Select).widget();
        // children() keeps widgets in stacking order, so a lower index is drawn earlier, beneath
        // later siblings.
        const QObjectList& stack = button->parentWidget()->children();
        for (const char* img : {ctl::imgTarko, ctl::imgZelvan, ctl::imgMorvex}) {
            QWidget* w = form->ctl(img).widget();
            EXPECT_EQ(w->geometry(), button->geometry()) << img;
            EXPECT_LT(stack.indexOf(w), stack.indexOf(button)) << img;
        }
    }
}

// ---- the game pictures ------------------------------------------------------------------------

bool writeBmp(const QString& path, int w, int h) {
    // Writes a solid blue RGB32 bitmap of the given size. It returns whether saving succeeded, so
    // the caller can ASSERT on it.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image.save(path, "BMP");
}

// Builds a temporary graphics folder: one file under another letter case, one that is not a
// picture, and one missing. Then it checks which picture each game ends up with.
TEST(TarkoGamePictures, EachGameHasItsOwnPictureFromTheGraphicsFolderOrDrawn) {
    test::app();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is passed with a trailing slash, as a prefix for the file names.
    const QString graphics = dir.path() + QStringLiteral("/");
    // One file under another case, one that is no picture, and one missing.
    ASSERT_TRUE(writeBmp(graphics + QStringLiteral("ZELVAN.BMP"), 31, 17));
    // The file begins with "BM" but holds no bitmap. The expectation below is that Morvex then
    // falls back to the drawn picture.
    QFile broken(graphics + QStringLiteral("morvex.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM not a bitmap at all");
    broken.close();

    // Any layout would serve here; 1024x768 supplies the three picture controls.
    const auto form = buildLayoutForm(*tarko::findLayout("QOR1024x768"));
    tarko::loadGamePictures(*form, graphics);
    const auto games = tarko::gamePictures();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_STREQ(games[0].image, ctl::imgTarko);
    EXPECT_STREQ(games[1].image, ctl::imgZelvan);
    EXPECT_STREQ(games[2].image, ctl::imgMorvex);
    // Only a loaded file could give this 31x17 size.
    EXPECT_EQ(form->ctl(ctl::imgZelvan).picture().size(), QSize(31, 17));
    // Tarko has no file in the folder, so it shows the picture drawGamePicture makes.
    EXPECT_EQ(form->ctl(ctl::imgTarko).picture().toImage(), tarko::drawGamePicture(games[0]).toImage());
    EXPECT_EQ(form->ctl(ctl::imgMorvex).picture().toImage(), tarko::drawGamePicture(games[2]).toImage());
    // The three drawings tell the games apart.
    EXPECT_NE(tarko::drawGamePicture(games[0]).toImage(), tarko::drawGamePicture(games[1]).toImage());
    EXPECT_NE(tarko::drawGamePicture(games[1]).toImage(), tarko::drawGamePicture(games[2]).toImage());
    EXPECT_NE(tarko::drawGamePicture(games[0]).toImage(), tarko::drawGamePicture(games[2]).toImage());
    // Still hidden: the game button shows them.
    for (const auto& g : games) EXPECT_FALSE(form->ctl(g.image).visible()) << g.image;
}

// Checks that the pictures shipped with the program match the drawn pictures' size.
TEST(TarkoGamePictures, TheProgramFolderHoldsTheThreeDrawnPictures) {
    test::app();
    // QOR_PROGRAM_DIR is a string literal, so it joins the rest of the path at compile time.
    const QString folder = QStringLiteral(QOR_PROGRAM_DIR "/data/graphics/");
    for (const tarko::GamePicture& game : tarko::gamePictures()) {
        const QString path = folder + QString::fromLatin1(game.fileName);
        SCOPED_TRACE(path.toStdString());
        // A null image means the file is missing or cannot be read as BMP.
        QImage shipped(path, "BMP");
        ASSERT_FALSE(shipped.isNull());
        // Only the size is compared, not the pixels.
        EXPECT_EQ(shipped.size(), tarko::drawGamePicture(game).size());
    }
}

}  // namespace
}  // namespace qor
