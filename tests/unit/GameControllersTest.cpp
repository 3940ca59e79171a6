// Game controllers on a fake joystick backend: the element numbering and thresholds, the events
// of a change, the shared element table, the routing of presses, and what is never a pad.
#include "devices/GameControllers.h"
#include "platform/linux/SdlGamePads.h"
#include "tests/support/TestApp.h"
#include "tests/unit/SoundRig.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace qor::devices {
namespace {

using platform::JoystickState;

// The elements a reading presses, as a list.
std::vector<int> pressed(const JoystickState& s) {
    // The states are read by element number from 1 to kGamePadElements, so slot 0 is never read
    // here.
    const ElementStates e = ElementsOf(s);
    std::vector<int> list;
    for (int i = 1; i <= kGamePadElements; ++i) {
        if (e[size_t(i)]) list.push_back(i);
    }
    return list;
}

TEST(GamePadElements, AnAxisValueIsLowNeitherOrHighByItsRoundedHalf) {
    // Each pair is a raw value and the side it must give: 0 low, 1 neither, 2 high. Of the two
    // exact halves, 16384 stays low and 49152 goes high. Also, -1 reads low, and 81921 reads
    // neither.
    const std::vector<std::pair<int32_t, int>> table = {
        {0, 0},     {16383, 0}, {16384, 0}, {16385, 1}, {32768, 1}, {49151, 1},
        {49152, 2}, {65535, 2}, {-1, 0},    {81919, 2}, {81920, 2}, {81921, 1}};
    for (const auto& [value, side] : table) EXPECT_EQ(ElementSide(value), side) << value;
}

TEST(GamePadElements, EachSourceHasItsNumbers) {
    struct Case {
        const char* what;
        std::function<void(JoystickState&)> set;
        std::vector<int> elements;
    };
    // The cases show the numbering. Buttons are 1 to 32 and count as pressed only when the top bit
    // of the byte is set. Each axis has a low and a high element from 33 up (X 33/34, Y 35/36, Z
    // rotation 43/44). Each hat has a pair from 45 to 52, and each slider a pair from 53 to 56. At
    // rest the sliders press nothing.
    const std::vector<Case> cases = {
        {"at rest", [](JoystickState&) {}, {45, 47, 49, 51}},  // hats centred report -1: low
        {"button 1", [](JoystickState& s) { s.buttons[0] = 0x80; }, {1, 45, 47, 49, 51}},
        {"button 32", [](JoystickState& s) { s.buttons[31] = 0xFF; }, {32, 45, 47, 49, 51}},
        {"bit 7 only", [](JoystickState& s) { s.buttons[4] = 0x7F; }, {45, 47, 49, 51}},
        {"X low", [](JoystickState& s) { s.axes[0] = 16384; }, {33, 45, 47, 49, 51}},
        {"X 16385", [](JoystickState& s) { s.axes[0] = 16385; }, {45, 47, 49, 51}},
        {"Y high", [](JoystickState& s) { s.axes[1] = 49152; }, {36, 45, 47, 49, 51}},
        {"Y 49151", [](JoystickState& s) { s.axes[1] = 49151; }, {45, 47, 49, 51}},
        {"Z rotation high", [](JoystickState& s) { s.axes[5] = 65535; }, {44, 45, 47, 49, 51}},
        {"hat 1 down", [](JoystickState& s) { s.pov[0] = 18000; }, {47, 49, 51}},
        {"hat 2 right", [](JoystickState& s) { s.pov[1] = 9000; }, {45, 47, 49, 51}},
        {"hat 4 at 65535", [](JoystickState& s) { s.pov[3] = 65535; }, {45, 47, 49, 52}},
        {"slider 1 low", [](JoystickState& s) { s.sliders[0] = 0; }, {45, 47, 49, 51, 53}},
        {"slider 2 high", [](JoystickState& s) { s.sliders[1] = 60000; }, {45, 47, 49, 51, 56}},
    };
    for (const Case& c : cases) {
        JoystickState s;
        c.set(s);
        EXPECT_EQ(pressed(s), c.elements) << c.what;
    }
}

TEST(GamePadElements, AHatsFourDirectionsAndDiagonalsBecomeItsAngle) {
    // Directions come out in hundredths of a degree clockwise from up, so right is 9000 and
    // up-left is 31500.
    EXPECT_EQ(platform::povFromHat(SDL_HAT_CENTERED), JoystickState::PovCentred);
    EXPECT_EQ(platform::povFromHat(SDL_HAT_UP), 0);
    EXPECT_EQ(platform::povFromHat(SDL_HAT_RIGHT), 9000);
    EXPECT_EQ(platform::povFromHat(SDL_HAT_DOWN), 18000);
    EXPECT_EQ(platform::povFromHat(SDL_HAT_LEFT), 27000);
    EXPECT_EQ(platform::povFromHat(SDL_HAT_RIGHTUP), 4500);
    EXPECT_EQ(platform::povFromHat(SDL_HAT_LEFTUP), 31500);
}

TEST(GamePadElements, OnlyTheScoringBoxIsNeverAPad) {
    using Device = platform::GamePads::Device;
    // The box is matched by its exact name, case included, or by one vendor and product pair. A
    // longer name, a different case, or a different product id is a pad.
    EXPECT_TRUE(IsScoringBox(Device{"1", "QOR", 0x1234, 0x5678}));
    EXPECT_TRUE(IsScoringBox(Device{"2", "Fencing Box", 0x04BC, 0xC001}));
    EXPECT_FALSE(IsScoringBox(Device{"3", "QOR 2", 0x1234, 0x5678}));
    EXPECT_FALSE(IsScoringBox(Device{"4", "qor", 0x04BC, 0xC002}));
}

// The dialog's controllers on the fake joysticks.
class GamePadTest : public ::testing::Test {
protected:
    void SetUp() override { test::app(); }
    // Scans the pads attached so far (as the dialog's load does).
    void load() {
        // Load binds the pads attached so far. The call log is then cleared so that each test sees
        // only what its own polls produce.
        rig.dialog.Load();
        rig.host.calls.clear();
    }
    std::vector<std::string>& calls() { return rig.host.calls; }
    platform::FakeGamePads& pads() { return rig.fake.gamePads; }

    test::SoundRig rig;
};

TEST_F(GamePadTest, OneChangeRaisesBeginItsElementsInAscendingOrderAndEnd) {
    const std::string pad = pads().attach("Gamepad");
    load();
    std::vector<std::string> events;
    cControllerList& list = rig.dialog.mLst();
    list.ChangeBegin = [&](int i) { events.push_back("begin " + std::to_string(i)); };
    list.ChangeEnd = [&](int i) { events.push_back("end " + std::to_string(i)); };
    // The original handler is kept and called from the wrapper so that presses still reach the
    // host while the events are recorded.
    auto element = list.ElementChange;
    list.ElementChange = [&](int i, int32_t e, bool p) {
        events.push_back(std::to_string(i) + ":" + std::to_string(e) + (p ? "+" : "-"));
        element(i, e, p);
    };

    // 65535 puts the X axis on its high side, element 34, and button 3 is element 3. Both are
    // raised in one begin/end pair, in ascending order.
    pads().pad(pad).state.axes[0] = 65535;
    pads().button(pad, 3, true);
    rig.dialog.PollDevices();
    // X moving to 0 gives one change: 33 pressed and 34 released.
    pads().pad(pad).state.axes[0] = 0;
    rig.dialog.PollDevices();
    rig.dialog.PollDevices();  // nothing changed: nothing raised
    EXPECT_EQ(events, (std::vector<std::string>{"begin 1", "1:3+", "1:34+", "end 1", "begin 1", "1:33+", "1:34-", "end 1"}));
    // Only presses reach the host; the release of 34 produces no call.
    EXPECT_EQ(calls(), (std::vector<std::string>{"HandleGamePadButton 3", "HandleGamePadButton 34", "HandleGamePadButton 33"}));
    EXPECT_TRUE(rig.elements[33]);
    EXPECT_FALSE(rig.elements[34]);
    EXPECT_GE(pads().updates, 3);
}

TEST_F(GamePadTest, AButtonHeldAtBindingGivesNoPressAndItsReleaseAReleaseOnly) {
    const std::string pad = pads().attach("Gamepad");
    // The button is already held when the pad is bound, so the first poll sees no change and
    // raises no press.
    pads().button(pad, 2, true);
    load();
    rig.dialog.PollDevices();
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(rig.elements[2]);
    pads().button(pad, 2, false);
    rig.dialog.PollDevices();
    // Its release also gives the host no call, and only the next press is passed on.
    EXPECT_TRUE(calls().empty());
    pads().button(pad, 2, true);
    rig.dialog.PollDevices();
    EXPECT_EQ(calls(), std::vector<std::string>{"HandleGamePadButton 2"});
}

TEST_F(GamePadTest, PadsShareOneElementTable) {
    const std::string a = pads().attach("Pad A");
    const std::string b = pads().attach("Pad B");
    load();
    pads().button(a, 1, true);
    // Each pad's press is passed to the host, which gives the two calls.
    pads().button(b, 1, true);
    rig.dialog.PollDevices();
    EXPECT_TRUE(rig.elements[1]);
    pads().button(a, 1, false);
    rig.dialog.PollDevices();
    // The release on one pad clears the element although the other still holds it.
    EXPECT_FALSE(rig.elements[1]);
    EXPECT_EQ(calls(), (std::vector<std::string>{"HandleGamePadButton 1", "HandleGamePadButton 1"}));
}

TEST_F(GamePadTest, PressesGoToReplayWhileItRunsAndToTheScoreboardOtherwise) {
    const std::string pad = pads().attach("Gamepad");
    load();
    // While the replay is active, a press goes to the replay handler. Once it has ended, the same
    // press goes to the scoreboard.
    rig.host.replayActive = true;
    pads().button(pad, 10, true);
    rig.dialog.PollDevices();
    pads().button(pad, 10, false);
    rig.dialog.PollDevices();
    rig.host.replayActive = false;
    pads().button(pad, 10, true);
    rig.dialog.PollDevices();
    EXPECT_EQ(calls(), (std::vector<std::string>{"ReplayPadButton 10", "HandleGamePadButton 10"}));
}

TEST_F(GamePadTest, TheScoringBoxByNameOrByItsIdsIsNeverOpenedAsAPad) {
    const std::string named = pads().attach("QOR", 0x1111, 0x2222);
    const std::string byIds = pads().attach("HID device", 0x04BC, 0xC001);
    const std::string lookalike = pads().attach("QOR 2");
    const std::string lower = pads().attach("qor");
    const std::string pad = pads().attach("Gamepad");
    load();
    cControllerList& list = rig.dialog.mLst();
    // Of the five devices, only the look-alike, the lower-case one and the ordinary pad are bound,
    // in the order they were attached, from index 1.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(1).GUID(), lookalike);
    EXPECT_EQ(list.Item(2).GUID(), lower);
    EXPECT_EQ(list.Item(3).GUID(), pad);
    // Find returns 0 for the two box devices: they were neither bound nor opened.
    EXPECT_EQ(list.Find(named), 0);
    EXPECT_EQ(list.Find(byIds), 0);
    const std::vector<std::string> open = pads().openInstances();
    EXPECT_EQ(std::count(open.begin(), open.end(), named), 0);
    EXPECT_EQ(std::count(open.begin(), open.end(), byIds), 0);
    // The box's own buttons never reach the scoreboard.
    pads().button(byIds, 1, true);
    pads().button(named, 1, true);
    // Button presses on the box devices produce no host calls.
    rig.dialog.PollDevices();
    EXPECT_TRUE(calls().empty());
}

TEST_F(GamePadTest, ARescanDropsEveryControllerAndBindsTheAttachedOnes) {
    const std::string first = pads().attach("First");
    load();
    ASSERT_EQ(rig.dialog.mLst().Count(), 1);
    const int32_t oldEvent = rig.dialog.mLst().Item(1).EventID();
    const std::string second = pads().attach("Second");
    const std::string broken = pads().attach("Broken");
    // This pad is attached but refuses to open, so the rescan leaves it out.
    pads().pad(broken).opens = false;
    EXPECT_EQ(rig.dialog.mLst().Count(), 1);  // not until a rescan
    rig.dialog.mLst().RescanForDevices();
    cControllerList& list = rig.dialog.mLst();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(1).Name(), "First");
    EXPECT_EQ(list.Item(2).Name(), "Second");
    // The rescan binds afresh: "First" comes back with a new event id.
    EXPECT_NE(list.Item(1).EventID(), oldEvent);
    EXPECT_EQ(pads().openInstances().size(), 2u);
    pads().button(second, 4, true);
    rig.dialog.PollDevices();
    EXPECT_EQ(calls(), std::vector<std::string>{"HandleGamePadButton 4"});
    // CleanUp closes every opened pad and empties the list.
    rig.dialog.CleanUp();
    EXPECT_TRUE(pads().openInstances().empty());
    EXPECT_EQ(rig.dialog.mLst().Count(), 0);
}

TEST_F(GamePadTest, APadThatCannotBeReadShowsAsTheReleaseOfWhatWasHeld) {
    const std::string pad = pads().attach("Gamepad");
    load();
    pads().button(pad, 5, true);
    rig.dialog.PollDevices();
    ASSERT_TRUE(rig.elements[5]);
    // Once the pad cannot be read, the next poll clears button 5.
    pads().pad(pad).readable = false;
    rig.dialog.PollDevices();
    EXPECT_FALSE(rig.elements[5]);
    EXPECT_FALSE(rig.elements[45]);  // the centred hats read as released too
}

TEST_F(GamePadTest, AChangeDuringTheHandlingOfAnotherIsSeenAtTheNextPass) {
    const std::string pad = pads().attach("Gamepad");
    load();
    bool nested = false;
    // The flag limits the nested poll to the first press. That poll runs inside the handling of
    // button 1, and button 2 only arrives at the next outer poll.
    rig.host.onPress = [&] {
        if (nested) return;
        nested = true;
        pads().button(pad, 2, true);
        rig.dialog.PollDevices();  // a handler that runs the event pump
    };
    pads().button(pad, 1, true);
    rig.dialog.PollDevices();
    EXPECT_EQ(calls(), std::vector<std::string>{"HandleGamePadButton 1"});
    rig.dialog.PollDevices();
    EXPECT_EQ(calls(), (std::vector<std::string>{"HandleGamePadButton 1", "HandleGamePadButton 2"}));
}

TEST_F(GamePadTest, AFailingCommandOrARescanInsideOneLeavesThePadsWorking) {
    const std::string pad = pads().attach("Gamepad");
    load();
    int presses = 0;
    rig.host.onPress = [&] {
        // The first press throws and the second rescans in the middle of the poll, yet button 2 is
        // still passed on in the same poll and button 3 in the next.
        if (++presses == 1) throw std::runtime_error("command failed");
        if (presses == 2) rig.dialog.mLst().RescanForDevices();
    };
    pads().button(pad, 1, true);
    pads().button(pad, 2, true);
    rig.dialog.PollDevices();
    EXPECT_EQ(calls(), (std::vector<std::string>{"HandleGamePadButton 1", "HandleGamePadButton 2"}));
    pads().button(pad, 3, true);
    rig.dialog.PollDevices();
    EXPECT_EQ(calls().back(), "HandleGamePadButton 3");
}

// A window that is never in front.
struct BackgroundWindow : EventWindow {
    // Callbacks are ignored, and IsForeground always reports false, so the window is never in
    // front.
    void DirectXEvent8_DXCallback(int32_t) override {}
    bool IsForeground() const override { return false; }
};

TEST(GamePadFocus, WithFocusEventsOnlyChangesBehindAnotherWindowAreTakenSilently) {
    platform::FakeGamePads pads;
    DxEvents events;
    BackgroundWindow window;
    const std::string pad = pads.attach("Gamepad");
    cControllerList list(pads, events);
    // The list is bound with true, and the press below is not raised while the window stays
    // behind.
    list.Initialize(&window, true);
    ASSERT_EQ(list.Count(), 1);
    int raised = 0;
    list.ElementChange = [&](int, int32_t, bool) { ++raised; };
    pads.button(pad, 1, true);
    list.CheckForEvents(list.Item(1).EventID());
    // Polling again changes nothing: the press was already taken as the pad's state.
    list.CheckForEvents(list.Item(1).EventID());
    EXPECT_EQ(raised, 0);
    // Even with the setting off, the press that was taken earlier is not raised. Only the later
    // release is raised.
    list.Item(1).SetFocusEventsOnly(false);
    list.CheckForEvents(list.Item(1).EventID());
    EXPECT_EQ(raised, 0);  // the press was taken while behind, and is not raised later
    pads.button(pad, 1, false);
    list.CheckForEvents(list.Item(1).EventID());
    EXPECT_EQ(raised, 1);
}

TEST(GamePadList, WithoutAnEventWindowNothingIsBound) {
    platform::FakeGamePads pads;
    DxEvents events;
    pads.attach("Gamepad");
    cControllerList list(pads, events);
    // Without a window, nothing is bound even though a pad is attached.
    list.Initialize(nullptr, false);
    EXPECT_EQ(list.Count(), 0);
    cController c(pads, events);
    // A single controller also refuses to initialise without a window, and stays unnamed and
    // uninitialised.
    EXPECT_FALSE(c.Initialize("pad1", nullptr, false, nullptr));
    EXPECT_FALSE(c.IsInit());
    EXPECT_EQ(c.Name(), "");
}

}  // namespace
}  // namespace qor::devices
