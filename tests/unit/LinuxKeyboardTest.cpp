// The keyboard table of the Linux backend: Qt key and mouse events as the window system delivers
// them (to the window, then to the focused widget), and keys synthesised by the program.
#include "platform/linux/LinuxKeyboard.h"
#include "platform/linux/X11Keys.h"
#include "tests/support/TestApp.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace qor::platform {
namespace {

// A focusable widget that counts the key presses it is given.
class KeySink : public QWidget {
public:
    // StrongFocus lets the widget take keyboard focus, which sink.setFocus in SetUp relies on.
    KeySink() { setFocusPolicy(Qt::StrongFocus); }
    std::vector<int> keys;

protected:
    // Every press that reaches the widget is appended in order, so a swallowed or doubled key
    // shows up in the vector.
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

class LinuxKeys : public ::testing::Test {
protected:
    void SetUp() override {
        test::app();
        // The keyboard is created before any event is sent, so it sees every key the tests
        // deliver.
        keyboard = std::make_unique<LinuxKeyboard>();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&sink);
        window.resize(200, 100);
        window.show();
        window.activateWindow();
        // Activating the window and processing events settles focus on sink before a test sends a
        // key.
        QApplication::setActiveWindow(&window);
        sink.setFocus();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // Detaching sink means the window can never delete a member object it does not own. The
        // keyboard is dropped while the window still exists.
        sink.setParent(nullptr);
        keyboard.reset();
    }

    // A key as the window system delivers it: to the top-level window, which passes it on.
    void windowKey(QEvent::Type type, int key, bool autoRepeat = false, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(type, key, mods, QString(), autoRepeat);
        // The event goes to the QWindow, as the window system delivers it, not to the widget; only
        // such keys are counted.
        QCoreApplication::sendEvent(window.windowHandle(), &e);
    }
    void windowMouse(QEvent::Type type, Qt::MouseButton button) {
        const QPointF at(10, 10);
        // A release carries NoButton as its buttons state, because no button is held once it is
        // let go.
        QMouseEvent e(type, at, window.mapToGlobal(at.toPoint()), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &e);
    }

    std::unique_ptr<LinuxKeyboard> keyboard;
    QWidget window;
    KeySink sink;
};

TEST_F(LinuxKeys, APhysicalPressCountsOnceAndStillReachesTheFocusedWidget) {
    windowKey(QEvent::KeyPress, Qt::Key_A);
    EXPECT_EQ(sink.keys, std::vector<int>{Qt::Key_A}) << "the filter swallowed the key";
    // 0x8001 means down and pressed since the last query. The query clears the low bit, giving
    // 0x8000, and the release gives 0.
    EXPECT_EQ(keyboard->asyncKeyState('A'), 0x8001);
    EXPECT_EQ(keyboard->asyncKeyState('A'), 0x8000) << "the query did not clear the pressed bit";
    EXPECT_TRUE(keyboard->isKeyDown('A'));
    windowKey(QEvent::KeyRelease, Qt::Key_A);
    EXPECT_EQ(keyboard->asyncKeyState('A'), 0);

    // Delivered to a widget directly (as a posted or forwarded event is), a key is not counted.
    QKeyEvent direct(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
    // A key sent straight to the widget bypasses the window, so the table never records it.
    QCoreApplication::sendEvent(&sink, &direct);
    EXPECT_EQ(keyboard->asyncKeyState('B'), 0);
}

TEST_F(LinuxKeys, AutoRepeatRepeatsThePressAndTheKeyStaysDown) {
    windowKey(QEvent::KeyPress, Qt::Key_Left);
    EXPECT_EQ(keyboard->asyncKeyState(vk::Left), 0x8001);
    // An auto-repeat release and press pair sets the pressed bit again (0x8001) while the key
    // stays down. Only the final non-repeat release lifts the key.
    windowKey(QEvent::KeyRelease, Qt::Key_Left, true);
    windowKey(QEvent::KeyPress, Qt::Key_Left, true);
    EXPECT_EQ(keyboard->asyncKeyState(vk::Left), 0x8001);
    windowKey(QEvent::KeyRelease, Qt::Key_Left);
    EXPECT_FALSE(keyboard->isKeyDown(vk::Left));
}

TEST_F(LinuxKeys, MouseButtonsFillTheirOwnCodes) {
    for (auto [button, code] : {std::pair{Qt::LeftButton, vk::LButton}, std::pair{Qt::RightButton, vk::RButton},
                                std::pair{Qt::MiddleButton, vk::MButton}}) {
        windowMouse(QEvent::MouseButtonPress, button);
        // Each button gets its own code: 0x8001 on press and 0 on release.
        EXPECT_EQ(keyboard->asyncKeyState(code), 0x8001) << "button " << code;
        windowMouse(QEvent::MouseButtonRelease, button);
        EXPECT_EQ(keyboard->asyncKeyState(code), 0) << "button " << code;
    }
}

TEST_F(LinuxKeys, ASynthesisedKeySetsTheTableOnceAndIsDeliveredToTheFocusedWidget) {
    ASSERT_EQ(QApplication::focusWidget(), &sink);
    keyboard->sendKey(vk::Escape, true);
    // sendKey sets the pressed bit at once, and the query clears it. If delivering the key later
    // set the bit again, that would mean the key was counted twice.
    EXPECT_EQ(keyboard->asyncKeyState(vk::Escape) & 1, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(sink.keys, std::vector<int>{Qt::Key_Escape});
    EXPECT_EQ(keyboard->asyncKeyState(vk::Escape) & 1, 0) << "the delivered key was counted a second time";
    keyboard->sendKey(vk::Escape, false);
    EXPECT_FALSE(keyboard->isKeyDown(vk::Escape));
}

TEST_F(LinuxKeys, FlushClearsEveryPendingPressButNotTheKeysHeldDown) {
    windowKey(QEvent::KeyPress, Qt::Key_Q);
    keyboard->sendKey(vk::Return, true);
    // flush clears only the low pressed bits. The down bit of Q and Return stays, so both read
    // 0x8000.
    keyboard->flush();
    EXPECT_EQ(keyboard->asyncKeyState('Q'), 0x8000);
    EXPECT_EQ(keyboard->asyncKeyState(vk::Return), 0x8000);
}

// Shifted punctuation without a key of its own maps to 0. With KeypadModifier, the digit and slash
// keys get codes of their own, while keypad Left and Enter share the main keys' codes 37 and 13.
TEST(VirtualKeys, QtKeysMapToTheCodesOfTheCommandTables) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 65},          {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_0, Qt::NoModifier, 48},          {Qt::Key_9, Qt::NoModifier, 57},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0},   {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_F12, Qt::NoModifier, 123},       {Qt::Key_Left, Qt::NoModifier, 37},
        {Qt::Key_Up, Qt::NoModifier, 38},         {Qt::Key_Right, Qt::NoModifier, 39},
        {Qt::Key_Down, Qt::NoModifier, 40},       {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},  {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Space, Qt::NoModifier, 32},      {Qt::Key_Backspace, Qt::NoModifier, 8},
        {Qt::Key_End, Qt::NoModifier, 35},        {Qt::Key_Slash, Qt::NoModifier, 191},
        {Qt::Key_Question, Qt::ShiftModifier, 0}, {Qt::Key_Comma, Qt::NoModifier, 188},
        {Qt::Key_Period, Qt::NoModifier, 190},    {Qt::Key_VolumeDown, Qt::NoModifier, 174},
        {Qt::Key_VolumeUp, Qt::NoModifier, 175},  {Qt::Key_Shift, Qt::ShiftModifier, 16},
        {Qt::Key_5, Qt::KeypadModifier, 0x65},    {Qt::Key_Slash, Qt::KeypadModifier, 0x6F},
        {Qt::Key_Left, Qt::KeypadModifier, 37},   {Qt::Key_Launch0, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        const QKeyEvent e(QEvent::KeyPress, c.qtKey, c.mods);
        EXPECT_EQ(virtualKeyOf(e), c.code) << "Qt key 0x" << std::hex << c.qtKey;
    }
}

TEST(VirtualKeys, AKeyIsKnownByTheKeyPressedNotByTheCharacterItTypes) {
    // Scan codes are the window system's key codes: 10 to 19 the digit row, 24 Q, 59 the comma
    // key, 60 the full stop, 94 the key beside the left Shift.
    struct Case {
        const char* what;
        int qtKey;
        Qt::KeyboardModifiers mods;
        quint32 scan;
        int code;
    };
    const Case cases[] = {
        {"US Shift+1 (!)", Qt::Key_Exclam, Qt::ShiftModifier, 10, '1'},
        {"French key 1 (&)", Qt::Key_Ampersand, Qt::NoModifier, 10, '1'},
        {"French key 0", Qt::Key_Agrave, Qt::NoModifier, 19, '0'},
        {"German Shift+7 (/)", Qt::Key_Slash, Qt::ShiftModifier, 16, '7'},
        {"German AltGr+Q (@)", Qt::Key_At, Qt::NoModifier, 24, 0},
        {"German < key", Qt::Key_Less, Qt::NoModifier, 94, 0},
        {"German AltGr+< (|)", Qt::Key_Bar, Qt::NoModifier, 94, 0},
        {"German Shift+. (:)", Qt::Key_Colon, Qt::ShiftModifier, 60, 0},
        {"US Shift+, (<)", Qt::Key_Less, Qt::ShiftModifier, 59, 0},
        {"US Shift+. (>)", Qt::Key_Greater, Qt::ShiftModifier, 60, 0},
        {"AltGr+E (a currency sign)", Qt::Key_currency, Qt::NoModifier, 26, 0},
        {"a digit typed off the digit row", Qt::Key_2, Qt::NoModifier, 24, 0},
        {"comma key", Qt::Key_Comma, Qt::NoModifier, 59, vk::OemComma},
        {"full stop key", Qt::Key_Period, Qt::NoModifier, 60, vk::OemPeriod},
        {"Shift+Q", Qt::Key_Q, Qt::ShiftModifier, 24, 'Q'},
        {"AltGr itself", Qt::Key_AltGr, Qt::NoModifier, 108, vk::Menu},
        {"keypad 5", Qt::Key_5, Qt::KeypadModifier, 84, vk::Numpad0 + 5},
    };
    for (const Case& c : cases) {
        // This constructor passes the scan code, with native virtual key and native modifiers 0.
        // The code must therefore come from the physical key: digit-row keys give their digit on
        // every layout, and other characters give 0.
        const QKeyEvent e(QEvent::KeyPress, c.qtKey, c.mods, c.scan, 0, 0);
        EXPECT_EQ(virtualKeyOf(e), c.code) << c.what;
    }
}

TEST(DisplayKeys, AShiftHeldBeforeAnyWindowOfOursHadTheKeyboardIsAskedOfTheDisplay) {
    test::app();
    // The display says Shift is down; no window of ours was ever given the key.
    std::optional<bool> shift = true;
    std::vector<int> asked;
    // The callback is asked on each isKeyDown; its answer overrides the table, and nullopt falls
    // back to it. asyncKeyState never asks, which is why the list shows four queries: two before
    // sendKey and two after.
    LinuxKeyboard keyboard([&](int code) -> std::optional<bool> {
        asked.push_back(code);
        return code == vk::Shift ? shift : std::nullopt;
    });
    EXPECT_TRUE(keyboard.isKeyDown(vk::Shift));
    shift = false;
    EXPECT_FALSE(keyboard.isKeyDown(vk::Shift));
    // The asking leaves the pressed bits alone.
    EXPECT_EQ(keyboard.asyncKeyState(vk::Shift), 0);
    // A display that cannot tell leaves the answer to the table.
    shift = std::nullopt;
    keyboard.sendKey(vk::Shift, true);
    EXPECT_TRUE(keyboard.isKeyDown(vk::Shift));
    EXPECT_FALSE(keyboard.isKeyDown('A'));
    EXPECT_EQ(asked, (std::vector<int>{vk::Shift, vk::Shift, vk::Shift, 'A'}));
}

TEST(DisplayKeys, WithoutAnXDisplayTheTableAnswers) {
    test::app();
    // Offscreen there is no X server to ask.
    EXPECT_EQ(x11KeyDown(applicationX11Display(), vk::Shift), std::nullopt);
    EXPECT_EQ(x11KeyDown(nullptr, vk::Shift), std::nullopt);
    LinuxKeyboard keyboard;
    EXPECT_FALSE(keyboard.isKeyDown(vk::Shift));
    keyboard.sendKey(vk::Shift, true);
    EXPECT_TRUE(keyboard.isKeyDown(vk::Shift));
}

TEST(VirtualKeys, EverySynthesisedCommandKeyReachesAWindowAsItself) {
    std::vector<int> codes = {8, 13, 27, 32, 35, 37, 38, 39, 40, 174, 175, 188, 190, 191};
    for (int c = 'A'; c <= 'Z'; ++c) codes.push_back(c);
    for (int c = '0'; c <= '9'; ++c) codes.push_back(c);
    for (int c = 112; c <= 123; ++c) codes.push_back(c);
    // Each command code must round-trip: qtKeyOf gives a nonzero Qt key, and virtualKeyOf of that
    // key gives the same code back.
    for (int code : codes) {
        const int qtKey = qtKeyOf(code);
        ASSERT_NE(qtKey, 0) << "code " << code;
        EXPECT_EQ(virtualKeyOf(QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier)), code);
    }
    // Mouse buttons have no Qt key, so qtKeyOf returns 0 for them.
    EXPECT_EQ(qtKeyOf(vk::RButton), 0) << "mouse buttons are not keys of a window";
}

}  // namespace
}  // namespace qor::platform
