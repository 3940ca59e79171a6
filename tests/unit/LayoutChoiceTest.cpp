// The layout chooser: the band and tablet tables, the manual dialog, the stored choice, the load
// step's order, the screen metrics, and the splash on the backdrop.
#include "platform/fake/FakePlatform.h"
#include "screens/ChooseRez.h"
#include "screens/LayoutChoice.h"
#include "tests/support/TestApp.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor {
namespace {

using choice::bandLayout;

// A screen size and the layout name the band or tablet table should give for it; the name stays
// empty where only a null result is checked.
struct Band {
    int w, h;
    const char* layout;
};

// Sizes below the smallest band, zero or negative all fall to QOR640x480. The pairs on each band
// edge show where a band switches: 1024x737 gives QOR1024x600 but 1024x738 gives QOR1024x768, and
// 1920x1049 gives QOR1680x1050 while 1920x1050 gives QOR1920x1080.
TEST(LayoutChoice, TheBandTablePicksOneLayoutForEverySize) {
    const Band cases[] = {
        {1366, 768, "QOR1360x768"},   {1920, 1080, "QOR1920x1080"}, {1920, 1200, "QOR1920x1080"},
        {2560, 1440, "QOR1920x1080"}, {3840, 2160, "QOR1920x1080"}, {1280, 720, "QOR1024x600"},
        {1280, 800, "QOR1280x768"},   {1920, 900, "QOR1600x900"},   {1600, 1200, "QOR1680x1050"},
        {1360, 1024, "QOR1280x1024"}, {1400, 1050, "QOR1280x1024"}, {1920, 1024, "QOR1680x1050"},
        {1920, 1000, "QOR1600x900"},  {1024, 600, "QOR1024x600"},   {1024, 768, "QOR1024x768"},
        {640, 480, "QOR640x480"},     {800, 600, "QOR800x600"},     {799, 1200, "QOR640x480"},
        {1920, 540, "QOR640x480"},    {0, 0, "QOR640x480"},         {-5, 5000, "QOR640x480"},
        // The band edges, on both sides.
        {800, 570, "QOR800x600"},     {799, 570, "QOR640x480"},     {800, 569, "QOR640x480"},
        {1023, 768, "QOR800x600"},    {1024, 737, "QOR1024x600"},   {1024, 738, "QOR1024x768"},
        {1279, 1050, "QOR1024x768"},  {1280, 993, "QOR1280x768"},   {1280, 994, "QOR1280x1024"},
        {1359, 869, "QOR1280x768"},   {1360, 869, "QOR1360x768"},   {1439, 870, "QOR1360x768"},
        {1440, 870, "QOR1440x900"},   {1440, 869, "QOR1360x768"},   {1599, 1050, "QOR1440x900"},
        {1600, 869, "QOR1280x768"},   {1600, 870, "QOR1600x900"},   {1600, 1019, "QOR1600x900"},
        {1600, 1020, "QOR1680x1050"}, {1919, 1050, "QOR1680x1050"}, {1920, 1049, "QOR1680x1050"},
        {1920, 1050, "QOR1920x1080"}, {1440, 1050, "QOR1440x900"},  {1360, 994, "QOR1280x1024"},
    };
    for (const Band& c : cases) {
        const layouts::LayoutDef& l = bandLayout(c.w, c.h);
        // The size goes into the message so a failure names the case that broke.
        EXPECT_STREQ(l.name, c.layout) << c.w << "x" << c.h;
        // The band table alone never hands out a tablet layout; tablet layouts come only through
        // pickLayout with a manual choice.
        EXPECT_FALSE(l.tablet);
    }
    // The bar goes with the layout's size.
    EXPECT_STREQ(layouts::replayBarFor(bandLayout(1366, 768))->name, "Replay1360x768");
    // 1920x900 picks QOR1600x900, and its bar is Replay1600x900: the bar is looked up from the
    // picked layout, not from the screen.
    EXPECT_STREQ(layouts::replayBarFor(bandLayout(1920, 900))->name, "Replay1600x900");
}

TEST(LayoutChoice, TabletLayoutsOnlyByAChoice) {
    choice::ChooserState s;
    s.LayoutWidth = 1280;
    s.LayoutHeight = 800;
    // TabletLayout is honoured only together with ManualChoiceMade; either flag alone still gives
    // the band table's layout.
    EXPECT_STREQ(choice::pickLayout(s).name, "QOR1280x768");  // never automatically
    s.TabletLayout = true;
    EXPECT_STREQ(choice::pickLayout(s).name, "QOR1280x768");  // not without a choice made
    s.ManualChoiceMade = true;
    EXPECT_STREQ(choice::pickLayout(s).name, "QOR1280x800T");
    // Each tablet band appears with its lower and upper corners, e.g. 1280x738 and 1359x993 both
    // give QOR1280x800T, and anything from 1920x1050 up gives QOR1920x1080T.
    const Band tablets[] = {{1280, 738, "QOR1280x800T"},  {1359, 993, "QOR1280x800T"},  {1360, 768, "QOR1360x768T"},
                            {1439, 738, "QOR1360x768T"},  {1600, 870, "QOR1600x900T"},  {1919, 1019, "QOR1600x900T"},
                            {1920, 1050, "QOR1920x1080T"}, {4000, 3000, "QOR1920x1080T"}};
    for (const Band& c : tablets) EXPECT_STREQ(choice::tabletLayout(c.w, c.h)->name, c.layout) << c.w << "x" << c.h;
    // Sizes just outside the tablet bands get no tablet layout at all; the layout field of these
    // cases is unused.
    for (const Band& c : {Band{1280, 737, ""}, Band{1440, 900, ""}, Band{1600, 1020, ""}, Band{1920, 1049, ""}})
        EXPECT_EQ(choice::tabletLayout(c.w, c.h), nullptr) << c.w << "x" << c.h;
    // A tablet choice outside the tablet table takes the band table's layout.
    s.LayoutWidth = 1440;
    // 1440x900 has no tablet layout (it is among the null cases above), so even a manual tablet
    // choice falls back to the band table's QOR1440x900.
    s.LayoutHeight = 900;
    EXPECT_STREQ(choice::pickLayout(s).name, "QOR1440x900");
}

// Only digits, a lowercase x, digits, with at most one uppercase T in front, are accepted.
// Lowercase t, uppercase X, spaces, signs, a zero or six-digit width, a third part or a doubled T
// are all refused. A size need not belong to any layout: 1300x800 parses.
TEST(LayoutChoice, ChoiceTextsAreReadStrictly) {
    struct Case {
        const char* text;
        bool ok, tablet;
        int w, h;
    };
    const Case cases[] = {
        {"1360x768", true, false, 1360, 768}, {"T1600x900", true, true, 1600, 900}, {"1300x800", true, false, 1300, 800},
        {"", false, false, 0, 0}, {"1360", false, false, 0, 0}, {"x768", false, false, 0, 0}, {"1360x", false, false, 0, 0}, {"13a0x768", false, false, 0, 0}, {"1360X768", false, false, 0, 0},
        {"t1360x768", false, false, 0, 0}, {" 1360x768", false, false, 0, 0}, {"1360x768 ", false, false, 0, 0}, {"0x768", false, false, 0, 0}, {"123456x768", false, false, 0, 0},
        {"-1360x768", false, false, 0, 0}, {"1360x768x2", false, false, 0, 0}, {"TT1360x768", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto r = choice::parseChoiceText(QString::fromLatin1(c.text));
        // ASSERT rather than EXPECT, so that a missing value is never dereferenced below.
        ASSERT_EQ(r.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(r->tablet, c.tablet) << c.text;
        EXPECT_EQ(r->width, c.w) << c.text;
        EXPECT_EQ(r->height, c.h) << c.text;
    }
}

// The twips figures agree with 1440 twips per inch: 1440/96 = 15 and 1440/120 = 12. A dpi of 0
// falls back to 15.
TEST(LayoutChoice, ScreenMetricsAndTheFillFactor) {
    EXPECT_EQ(choice::twipsPerPixel(96), 15);
    EXPECT_EQ(choice::twipsPerPixel(120), 12);
    EXPECT_EQ(choice::twipsPerPixel(0), 15);
    const layouts::LayoutDef& big = *layouts::findLayout("QOR1920x1080");
    // A layout only grows when both sides allow it. 1920x1200 and 2560x1080 each exceed 1920x1080
    // on one side only and keep 1.0, while 2560x1440 grows by 2560/1920.
    EXPECT_DOUBLE_EQ(choice::fillFactor(big, 3840, 2160), 2.0);
    EXPECT_DOUBLE_EQ(choice::fillFactor(big, 2560, 1440), 2560.0 / 1920.0);
    EXPECT_DOUBLE_EQ(choice::fillFactor(big, 1920, 1080), 1.0);
    EXPECT_DOUBLE_EQ(choice::fillFactor(big, 1920, 1200), 1.0);
    EXPECT_DOUBLE_EQ(choice::fillFactor(big, 2560, 1080), 1.0);
    EXPECT_DOUBLE_EQ(choice::fillFactor(*layouts::findLayout("QOR1360x768"), 1366, 768), 1.0);
}

// ---- the chooser's load step ----------------------------------------------------------------

class FakeDisplay : public FixedDisplay {
public:
    // The work area is 40 pixels shorter than the 1080-high screen the tests expect. That lets
    // them tell which metrics come from the whole screen and which from the work area.
    FakeDisplay() { work = QRect(0, 0, 1920, 1040); }
};

// Records each host callback in call order as a string, so a test can compare the whole sequence
// against one expected list.
struct RecordingChooserHost : ChooserHost {
    explicit RecordingChooserHost(PicturesState& p) : pictures(p) {}
    void loadSoundDialog() override { calls.push_back("sound"); }
    void loadTimingDialog() override { calls.push_back("timing"); }
    void loadPriorityDialog() override { calls.push_back("priority"); }
    void loadAboutBox() override { calls.push_back("about"); }
    void showLayout(const layouts::LayoutDef& s, const layouts::LayoutDef& bar) override {
        calls.push_back(std::string("show ") + s.name + " " + bar.name);
        // True only if both pictures were already loaded when the layout was shown, which checks
        // that they are published before showLayout.
        picturesPublished = !pictures.PicTchLt.isNull() && !pictures.PicMutedSpeaker.isNull();
        // Kept so a test can see the layout width actually passed to the host, after any scaling.
        shownWidth = s.width;
    }
    PicturesState& pictures;
    std::vector<std::string> calls;
    bool picturesPublished = false;
    int shownWidth = 0;
};

class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::app();
        ASSERT_TRUE(dir.isValid());
        // Each test gets a fresh temporary directory, so the stored-choice file starts absent
        // unless the test writes one.
        path = dir.filePath(QString::fromLatin1(choice::kRezDefaultFile));
    }
    // Runs the start-up's part: the manual dialog loaded hidden, then the load step.
    ChooseRez& run() {
        // The chooser is rebuilt on every run, so only the file carries a choice from one run to
        // the next. The manual dialog must be loaded, hidden, before load() so the Shift wait has
        // a dialog to show.
        chooser = std::make_unique<ChooseRez>(host, display, fake.keyboard, fake.pump, screen, pictures, path);
        chooser->loadManualDialog();
        chooser->load();
        return *chooser;
    }
    // A failed ASSERT here ends only this helper; the test itself goes on.
    void store(const char* text) { ASSERT_TRUE(choice::writeStoredChoice(path, QString::fromLatin1(text))); }
    // While the manual dialog waits, clicks one of its controls.
    void clickWhileWaiting(const char* control, bool useAsDefault) {
        // Holding Shift makes load() wait on the manual dialog, pumping events; without Shift the
        // pump is never run.
        fake.keyboard.press(platform::vk::Shift);
        // Runs on each pump pass and does nothing until the dialog exists, is still loaded and is
        // visible. Once the click unloads the dialog, later passes return early, so the click
        // happens once.
        fake.pump.onProcess = [this, control, useAsDefault] {
            ManualRez* d = chooser ? chooser->manualDialog() : nullptr;
            if (!d || d->unloaded() || !d->form().isVisible()) return;
            d->form().ctl("chkUseAsDefault").setValue(useAsDefault ? 1 : 0);
            // "close" is not a control name; it closes the form by its close box instead of
            // clicking a button.
            if (std::string(control) == "close")
                d->form().close();
            else
                d->form().ctl(control).onClick();
        };
    }
    QString fileContent() {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<none>");
    }

    QTemporaryDir dir;
    QString path;
    platform::FakePlatform fake;
    FakeDisplay display;
    ScreenState screen;
    PicturesState pictures;
    // The host holds a reference to pictures, which is declared above it and so is constructed
    // first.
    RecordingChooserHost host{pictures};
    std::unique_ptr<ChooseRez> chooser;
};

TEST_F(ChooserTest, TheLoadStepRunsInItsOrder) {
    ChooseRez& c = run();
    // 1920x1080 is picked even though the work area is only 1040 high, because the chooser
    // measures the whole screen.
    const std::vector<std::string> expected{"sound", "timing", "priority", "about", "show QOR1920x1080 Replay1920x1080"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_TRUE(host.picturesPublished);
    EXPECT_TRUE(c.splash().backdrop().isVisible());
    EXPECT_EQ(screen.TwipsPerPixelX, 15);
    EXPECT_EQ(screen.LayoutWidth, 1920);
    EXPECT_EQ(screen.LayoutHeight, 1080);  // the whole screen, not the work area
    EXPECT_FALSE(c.state.ManualChoiceMade);
    EXPECT_EQ(fake.pump.processCount, 0);  // no wait without Shift
    EXPECT_DOUBLE_EQ(c.scale(), 1.0);
    // After load, the repeater timer is left running at 10000 ms.
    EXPECT_EQ(c.form().ctl("tmrLastRepeater").interval(), 10000);
    EXPECT_TRUE(c.form().ctl("tmrLastRepeater").enabled());
    EXPECT_FALSE(c.form().isVisible());
}

TEST_F(ChooserTest, ScreenMetricsAtAnotherResolution) {
    // At 120 dpi both axes get 1440/120 = 12 twips per pixel.
    display.dpi = 120;
    display.size = QSize(1366, 768);
    run();
    EXPECT_EQ(screen.TwipsPerPixelX, 12);
    EXPECT_EQ(screen.TwipsPerPixelY, 12);
    EXPECT_EQ(screen.LayoutWidth, 1366);
    EXPECT_EQ(host.calls.back(), "show QOR1360x768 Replay1360x768");
}

TEST_F(ChooserTest, AScreenLargerThanAnyLayoutShowsTheLayoutScaledUp) {
    // 3840x2160 against QOR1920x1080 gives a fill factor of 2.0.
    display.size = QSize(3840, 2160);
    display.work = QRect(0, 0, 3840, 2160);
    ChooseRez& c = run();
    EXPECT_EQ(host.calls.back(), "show QOR1920x1080 Replay1920x1080");
    EXPECT_DOUBLE_EQ(c.scale(), 2.0);
    // The host receives the scaled copy: the layout's 1911-pixel width becomes 3822, and
    // shownLayout() returns that same scaled copy.
    EXPECT_EQ(host.shownWidth, 2 * 1911);
    EXPECT_EQ(screen.LayoutWidth, 3840);
    const layouts::ControlDef* score = layouts::findControl(*c.shownLayout(), "lblScore_Left");
    // The score label's width of 329 is doubled to 658.
    EXPECT_EQ(score->w, 2 * 329);
    EXPECT_DOUBLE_EQ(score->font.points, 360);
}

TEST_F(ChooserTest, AStoredChoiceWinsOverTheScreen) {
    // The stored tablet choice beats the measured 1920x1080 screen. Scale stays 1.0, and the bar
    // used is Replay1280x800.
    store("T1280x800");
    ChooseRez& c = run();
    EXPECT_EQ(host.calls.back(), "show QOR1280x800T Replay1280x800");
    EXPECT_EQ(screen.LayoutWidth, 1280);
    EXPECT_EQ(screen.LayoutHeight, 800);
    EXPECT_TRUE(c.state.TabletLayout);
    EXPECT_DOUBLE_EQ(c.scale(), 1.0);
}

TEST_F(ChooserTest, AStoredSizeNeedNotBeALayoutsOwn) {
    // The stored size itself becomes LayoutWidth and LayoutHeight. The layout comes from the band
    // table: 1300 wide and below 994 high falls in the QOR1280x768 band.
    store("1300x800");
    run();
    EXPECT_EQ(host.calls.back(), "show QOR1280x768 Replay1280x768");
    EXPECT_EQ(screen.LayoutWidth, 1300);
    EXPECT_EQ(screen.LayoutHeight, 800);
}

TEST_F(ChooserTest, AStoredChoiceThatNamesNoLayoutFallsBackToTheAutomaticOne) {
    // T1000x500 parses but has no tablet layout; the other texts do not parse. Every one falls
    // back to the automatic pick with TabletLayout off.
    for (const char* text : {"garbage", "T1000x500", "1920x", "x", "T"}) {
        store(text);
        host.calls.clear();
        run();
        EXPECT_EQ(host.calls.back(), "show QOR1920x1080 Replay1920x1080") << text;
        EXPECT_EQ(screen.LayoutWidth, 1920) << text;
        EXPECT_FALSE(chooser->state.TabletLayout) << text;
    }
    // A file that is not in the settings format at all.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Fourteen bytes: control bytes, a high byte and an unclosed quote.
    f.write("\x01\x02\xff garbage, \"T", 14);
    f.close();
    host.calls.clear();
    run();
    EXPECT_EQ(host.calls.back(), "show QOR1920x1080 Replay1920x1080");
}

TEST_F(ChooserTest, TheManualDialogWhileShiftIsHeld) {
    clickWhileWaiting("Command1w", false);  // "1024x600", box unticked
    store("T1600x900");                     // an older stored choice
    ChooseRez& c = run();
    // The manual click beats the older stored T1600x900. With the box unticked, the file is
    // removed rather than rewritten.
    EXPECT_EQ(host.calls.back(), "show QOR1024x600 Replay1024x600");
    EXPECT_EQ(screen.LayoutWidth, 1024);
    EXPECT_EQ(screen.LayoutHeight, 600);
    // After a choice the dialog is unloaded, which also stops the pump hook from clicking again.
    EXPECT_TRUE(c.manualDialog()->unloaded());
    EXPECT_FALSE(c.manualDialog()->form().isVisible());
    EXPECT_EQ(fileContent(), QStringLiteral("<none>"));  // unticked: the stored choice is deleted
}

TEST_F(ChooserTest, AManualTabletChoiceKeptAsTheDefault) {
    clickWhileWaiting("Command2T", true);
    run();
    EXPECT_EQ(host.calls.back(), "show QOR1360x768T Replay1360x768");
    // The choice is stored as a quoted string ending in CR LF.
    EXPECT_EQ(fileContent(), QStringLiteral("\"T1360x768\"\r\n"));
    // The next run, without Shift, takes it from the file.
    fake.keyboard.release(platform::vk::Shift);
    fake.pump.onProcess = nullptr;
    host.calls.clear();
    run();
    EXPECT_EQ(host.calls.back(), "show QOR1360x768T Replay1360x768");
}

TEST_F(ChooserTest, AutomaticWithTheBoxTickedStoresAnEmptyChoice) {
    display.size = QSize(1280, 800);
    // Command1 ends the wait as automatic; with the box ticked, an empty quoted string is stored.
    clickWhileWaiting("Command1", true);
    run();
    EXPECT_EQ(host.calls.back(), "show QOR1280x768 Replay1280x768");
    EXPECT_EQ(screen.LayoutWidth, 1280);  // the measured size
    EXPECT_EQ(fileContent(), QStringLiteral("\"\"\r\n"));
}

TEST_F(ChooserTest, TheCloseBoxEndsTheWaitAsAutomatic) {
    store("1024x768");
    clickWhileWaiting("close", false);
    ChooseRez& c = run();
    // The close box still counts as a manual choice made, but the result is the automatic
    // 1920x1080. The stored 1024x768 is neither used nor kept.
    EXPECT_TRUE(c.state.ManualChoiceMade);
    EXPECT_EQ(host.calls.back(), "show QOR1920x1080 Replay1920x1080");
    EXPECT_EQ(fileContent(), QStringLiteral("<none>"));
}

// ---- splash and backdrop --------------------------------------------------------------------

TEST(Splash, StartsAsLargeAsTheWorkAreaAllowsAndShrinks) {
    test::app();
    Splash s(15, 15);
    // Arguments are in twips: 28800x15600 at 15 twips per pixel is the 1920x1040 backdrop checked
    // below.
    s.setUp(0, 0, 28800, 15600);
    EXPECT_EQ(s.SplashWidth, 6615);
    EXPECT_EQ(s.SplashHeight, 3315);
    // 28800 / 6615 = 4.3537416, the zoom that makes the splash as wide as the work area.
    EXPECT_FLOAT_EQ(s.SplashZoom, 4.3537416f);
    // After two zooms of one scale both images have its size; the first one shows.
    for (int which : {1, 2}) {
        EXPECT_EQ(s.image(which).width, 28800);
        // 3315 x 4.3537416 rounds to 14433; centred in 15600, the top is (15600 - 14433) / 2 =
        // 583.5.
        EXPECT_EQ(s.image(which).height, 14433);
        EXPECT_FLOAT_EQ(s.image(which).left, 0.0f);
        EXPECT_FLOAT_EQ(s.image(which).top, 583.5f);
    }
    EXPECT_TRUE(s.image(1).visible);
    EXPECT_FALSE(s.image(2).visible);
    EXPECT_TRUE(s.backdrop().isVisible());
    EXPECT_EQ(s.backdrop().geometry(), QRect(0, 0, 1920, 1040));

    // A step shows the second image at the old size and sizes the first, now hidden.
    s.step();
    // A step multiplies the zoom by 0.95. The first image then becomes 6615 x 4.1360545 = 27360
    // wide and 13711 high, with left (28800 - 27360) / 2 = 720 and top (15600 - 13711) / 2 =
    // 944.5.
    EXPECT_FLOAT_EQ(s.SplashZoom, 4.1360545f);
    EXPECT_TRUE(s.image(2).visible);
    EXPECT_FALSE(s.image(1).visible);
    EXPECT_EQ(s.image(2).width, 28800);
    EXPECT_EQ(s.image(1).width, 27360);
    EXPECT_EQ(s.image(1).height, 13711);
    EXPECT_FLOAT_EQ(s.image(1).left, 720.0f);
    EXPECT_FLOAT_EQ(s.image(1).top, 944.5f);
    EXPECT_FALSE(s.backdrop().ctl("imgSplash1").visible());
    EXPECT_TRUE(s.backdrop().ctl("imgSplash2").visible());
}

TEST(Splash, TheBackdropIsSentBackAtLoadActivationAndOnceByItsTimer) {
    test::app();
    Splash s(15, 15);
    // Construction sends the backdrop back once. Timer1's first 5000 ms tick sends it back again
    // and disables the timer. setUp shows and activates it, giving a third send-back.
    EXPECT_EQ(s.sendBackCount(), 1);  // its load
    EXPECT_TRUE(s.backdrop().ctl("Timer1").enabled());
    EXPECT_EQ(s.backdrop().ctl("Timer1").interval(), 5000);
    s.backdrop().ctl("Timer1").onTick();
    EXPECT_EQ(s.sendBackCount(), 2);
    EXPECT_FALSE(s.backdrop().ctl("Timer1").enabled());
    s.setUp(0, 0, 28800, 15600);  // shown: activated
    EXPECT_EQ(s.sendBackCount(), 3);
    EXPECT_FALSE(s.backdrop().isEnabled());
}

TEST_F(ChooserTest, TheSplashRunsUntilItsThreeSecondTimerStops) {
    // A work area starting 40 pixels down must place the backdrop there, not at the screen's top.
    display.work = QRect(0, 40, 1920, 1040);  // a task bar at the top
    ChooseRez& c = run();
    EXPECT_EQ(c.splash().backdrop().geometry(), QRect(0, 40, 1920, 1040));
    c.startSplash();
    EXPECT_TRUE(c.splashRunning());
    EXPECT_TRUE(c.form().ctl("tmrSplash_ani").enabled());
    const float start = c.splash().SplashZoom;
    c.form().ctl("tmrSplash_ani").onTick();
    // Each animation tick scales the zoom by 0.95.
    EXPECT_FLOAT_EQ(c.splash().SplashZoom, start * 0.95f);
    c.form().ctl("tmrSplash").onTick();
    // The three-second timer ends the running state, but the animation timer is stopped only by
    // its own next tick.
    EXPECT_FALSE(c.splashRunning());
    // The first animation tick after that still steps, then stops the animation.
    c.form().ctl("tmrSplash_ani").onTick();
    EXPECT_FLOAT_EQ(c.splash().SplashZoom, start * 0.95f * 0.95f);
    EXPECT_FALSE(c.form().ctl("tmrSplash_ani").enabled());
    c.endSplash();
    // endSplash hides both images.
    EXPECT_FALSE(c.splash().backdrop().ctl("imgSplash1").visible());
    EXPECT_FALSE(c.splash().backdrop().ctl("imgSplash2").visible());
}

TEST(Splash, TheSplashShowsItsOwnColoursOnTheDisabledBackdrop) {
    test::app();
    Splash s(15, 15);
    s.setUp(0, 0, 28800, 15600);
    // The backdrop is disabled at this point, yet its splash must still show in the picture's own
    // colours.
    ASSERT_FALSE(s.backdrop().isEnabled());
    const QImage shown = s.backdrop().grab().toImage();
    const QImage picture = Splash::picture().toImage();
    // The middle of the picture, and the same place of the splash on the backdrop (it starts
    // as wide as the work area, centred).
    const QColor want = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    const QColor got = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    // Guards the probe: the middle pixel must be clearly blue, so a greyed drawing would differ
    // from it.
    EXPECT_GT(want.blue(), want.red() + 30) << "the picture's middle is no longer its blue sky";
    EXPECT_NEAR(got.red(), want.red(), 12);
    EXPECT_NEAR(got.green(), want.green(), 12);
    // Each channel may differ by up to 12, allowing for the picture being scaled.
    EXPECT_NEAR(got.blue(), want.blue(), 12) << "the splash is drawn greyed";
}

TEST_F(ChooserTest, TheBackdropStaysInFrontWhileTheSplashShrinksAndGoesBackAfter) {
    ChooseRez& c = run();
    Splash& s = c.splash();
    const int before = s.sendBackCount();
    c.startSplash();
    // The backdrop's own 5 s come while the splash still shrinks: it stays in front.
    s.backdrop().ctl("Timer1").onTick();
    EXPECT_EQ(s.sendBackCount(), before);
    EXPECT_FALSE(s.backdrop().ctl("Timer1").enabled());
    c.form().ctl("tmrSplash").onTick();
    c.form().ctl("tmrSplash_ani").onTick();
    c.endSplash();
    // Its end sends it back once, behind the scoreboard.
    EXPECT_EQ(s.sendBackCount(), before + 1);
    EXPECT_TRUE(s.backdrop().isVisible());
    // From then on it goes back whenever it is activated.
    s.sendBack();
    EXPECT_EQ(s.sendBackCount(), before + 2);
}

TEST_F(ChooserTest, TheWorkAreaInTwips) {
    display.dpi = 120;
    display.work = QRect(0, 0, 1280, 984);
    // No run() here: GetWorkAreaTwips needs only a constructed chooser.
    chooser = std::make_unique<ChooseRez>(host, display, fake.keyboard, fake.pump, screen, pictures, path);
    int l = -1, t = -1, w = -1, h = -1;
    chooser->GetWorkAreaTwips(l, t, w, h);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 0);
    // At 120 dpi, 1280 x 12 = 15360 and 984 x 12 = 11808.
    EXPECT_EQ(w, 15360);
    EXPECT_EQ(h, 11808);
    display.work = QRect();  // the platform cannot tell
    chooser->GetWorkAreaTwips(l, t, w, h);
    // With an empty work area reported, only the sum of the four outputs is checked, and it must
    // be zero.
    EXPECT_EQ(l + t + w + h, 0);
}

}  // namespace
}  // namespace qor
