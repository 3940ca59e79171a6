// Key polling: one key per turn, chords, the chord tables, the Backspace modifier, the keys that
// act while a dialog is open, the mouse buttons, the game pads and the scoreboard-active flag.
#include "engine/Controls.h"
#include "tests/support/BoutRig.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qor::test {
namespace {

namespace vk = platform::vk;

class Input : public ::testing::Test {
protected:
    void SetUp() override {}
    void start() {
        rig.start();
        ASSERT_TRUE(rig.m().Dialogs.ScoreboardActive);
        rig.clearRecords();
    }
    BoutRig rig;
};

TEST_F(Input, AKeyActsOnceInTheFirstTurnMoreThan120msAfterIt) {
    start();
    rig.press(vk::Left);
    rig.turn();  // read
    rig.idle(BoutRig::kActAfterMs - 1);
    EXPECT_EQ(rig.score(), "0-0") << "acted within the chord window";
    rig.turn();
    EXPECT_EQ(rig.score(), "1-0");
    rig.idle(500);
    EXPECT_EQ(rig.score(), "1-0") << "one press acted twice";
}

TEST_F(Input, KeysCloseTogetherFormOneChordThatActsByItsLowestKeyWithoutATable) {
    start();
    rig.press(vk::Right);
    rig.turn();
    rig.idle(50);
    rig.press(vk::Left);
    rig.turn();
    rig.idle(BoutRig::kActAfterMs);
    EXPECT_EQ(rig.score(), "1-0");
}

TEST_F(Input, FiveKeysExtendTheWindowAndASixthIsDroppedWithoutDelayingTheChord) {
    start();
    // Each key comes 100 ms after the one before: one chord. Its lowest key is Left.
    for (int code : {vk::OemComma, vk::OemPeriod, vk::Right, vk::Down, vk::Left}) {
        rig.press(code);
        rig.turn();
        rig.idle(99);
    }
    // The fifth was read 100 ms ago; Enter now would be the lowest key, but the chord is full.
    rig.press(vk::Return);
    rig.turn();
    rig.idle(BoutRig::kActAfterMs - 100 - 1);
    EXPECT_EQ(rig.score(), "0-0");
    rig.turn();
    EXPECT_EQ(rig.score(), "1-0") << "the dropped key delayed the chord";
    EXPECT_TRUE(rig.m().Clock.ClockHalted) << "the dropped Enter started the clock";
    EXPECT_EQ(rig.m().Bout.CardLeft, 0);
    EXPECT_EQ(rig.m().Bout.CardRight, 0);
}

TEST_F(Input, AKeyReadInTheTurnThatActsOnAChordIsLost) {
    start();
    rig.press(vk::Left);
    rig.turn();
    rig.idle(BoutRig::kActAfterMs - 1);
    rig.press(vk::Right);
    rig.turn();
    rig.idle(500);
    EXPECT_EQ(rig.score(), "1-0");
}

TEST_F(Input, AHeldKeyGivesOneCommandPerChordNotPerRepeat) {
    start();
    // Auto-repeat: a press every 30 ms for a second (34 presses), then the key is let go. Five
    // presses make a chord; the repeats within 120 ms of its fifth are dropped, the one read in
    // the turn that acts is lost, and the next starts a new chord: chords at 0, 300, 600 and 900 ms.
    for (int t = 0; t < 1000; t += 30) {
        rig.fake.keyboard.press(vk::Left);
        rig.turn(30);
    }
    rig.fake.keyboard.release(vk::Left);
    rig.idle(500);
    EXPECT_EQ(rig.score(), "4-0");
}

TEST_F(Input, AKeyPressedWhileAModifierIsHeldNeverActsAsThePlainKey) {
    struct Case {
        const char* name;
        int key;
        int (*changed)(QorMain&);  // what the plain key changes
    };
    const Case cases[] = {
        {"digit 2", '2', [](QorMain& m) { return m.Bout.NumPeriods; }},
        {"card key", vk::OemComma, [](QorMain& m) { return m.Bout.CardLeft; }},
    };
    for (int modifier : {vk::Shift, vk::Control, vk::Menu}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " with modifier " + std::to_string(modifier));
            BoutRig r;
            r.start();
            const int before = c.changed(r.m());
            // The modifier goes down well before the key and stays down: a chord of its own first.
            r.fake.keyboard.press(modifier);
            r.turn();
            r.idle(500);
            r.press(c.key);
            r.turn();
            r.idle(BoutRig::kActAfterMs);
            EXPECT_EQ(c.changed(r.m()), before);
            // Let go, the same key acts.
            r.fake.keyboard.release(modifier);
            r.key(c.key);
            EXPECT_NE(c.changed(r.m()), before);
        }
    }
}

TEST_F(Input, OneKeyIsReadPerTurnLowestCodeFirstAndTheOthersWait) {
    start();
    // Both pressed before one turn: Left (37) is read now, Right (39) in the next turn, which
    // is within the chord window, so they form one chord.
    rig.press(vk::Right);
    rig.press(vk::Left);
    rig.turn();
    EXPECT_TRUE(rig.fake.keyboard.asyncKeyState(vk::Right) & 1) << "the higher key was read in the same turn";
}

TEST_F(Input, TheBackspaceModifierTurnsTheNextChordIntoAPointRemovalForTwoSeconds) {
    struct Case {
        int backspaceToKeyMs;  // from the turn that reads Backspace to the turn that reads Left
        int left;              // the left score afterwards, from 3
    };
    // What counts is the moment the Left chord is acted on, 121 ms after Left was read.
    for (const Case c : {Case{1000, 2}, Case{1879, 2}, Case{1880, 4}, Case{2500, 4}}) {
        BoutRig r;
        r.start();
        r.board().ctl(ctl::lblScore_Left).setCaption(QStringLiteral("3"));
        r.press(vk::Back);
        r.turn();
        r.idle(c.backspaceToKeyMs - 1);
        r.press(vk::Left);
        r.turn();
        r.idle(BoutRig::kActAfterMs);
        EXPECT_EQ(r.caption(ctl::lblScore_Left).toInt(), c.left)
            << "Left " << c.backspaceToKeyMs << " ms after Backspace";
        // The modifier is used up: the next Left adds a point again.
        r.key(vk::Left);
        EXPECT_EQ(r.caption(ctl::lblScore_Left).toInt(), c.left + 1);
    }
}

TEST_F(Input, BackspaceAloneDoesNothingAndAChordWithoutABackspaceRowConsumesIt) {
    start();
    rig.board().ctl(ctl::lblScore_Left).setCaption(QStringLiteral("3"));
    rig.key(vk::Back);
    rig.idle(2500);
    EXPECT_EQ(rig.score(), "3-0");
    EXPECT_TRUE(rig.calls.empty());

    // Q has no row in the Backspace layer: it does nothing, and the modifier is gone after it.
    const bool sounds = rig.m().Modes.HitSoundOn;
    rig.key(vk::Back);
    rig.key('Q');
    EXPECT_EQ(rig.m().Modes.HitSoundOn, sounds);
    rig.key(vk::Left);
    EXPECT_EQ(rig.score(), "4-0");

    // F11 removes a point on its own, but not with the modifier.
    rig.key(vk::Back);
    rig.key(vk::F1 + 10);
    EXPECT_EQ(rig.score(), "4-0");
    rig.key(vk::F1 + 10);
    EXPECT_EQ(rig.score(), "3-0");
}

TEST_F(Input, ChordsAndTheModifierSurviveTheDailySetBackOfTheClock) {
    start();
    QorMain& m = rig.m();
    // Bring the millisecond clock to 30 ms before one day.
    const int32_t now = m.GetMilliseconds();
    rig.fake.clock.advance(uint32_t(86400000 - 30 - now));
    ASSERT_EQ(m.GetMilliseconds(), 86400000 - 30);

    rig.press(vk::Left);
    rig.turn();
    // The set-back falls inside the chord's window; it swallows the millisecond by which the
    // clock had passed the day.
    rig.idle(BoutRig::kActAfterMs + 1);
    ASSERT_LT(m.GetMilliseconds(), 0) << "the clock was not set back";
    EXPECT_EQ(rig.score(), "1-0") << "a chord gathered across the set-back was not acted on";

    // An armed modifier still lapses two seconds after Backspace.
    const int32_t later = m.GetMilliseconds();
    rig.fake.clock.advance(uint32_t(86400000 - 1000 - later));
    rig.key(vk::Back);
    rig.idle(2500);
    ASSERT_LT(m.GetMilliseconds(), 0);
    rig.key(vk::Left);
    EXPECT_EQ(rig.score(), "2-0") << "the modifier stayed armed across the set-back";
}

// ---- chord tables ------------------------------------------------------------------------------

constexpr char kChordTable[] =
    "\"1665\",\"13\"\r\n"     // Shift+A: Enter
    "\"37\",\"39\"\r\n"       // Left acts as Right ...
    "\"37\",\"38\"\r\n"       // ... the first row wins
    "\"3940\"\r\n\"8\"\r\n"   // a pair on two lines: Right+Down is the minus button
    "188,190\r\n"             // bare items: the left card key gives the right card
    "\"190\",\"12.5\"\r\n";   // not a whole number: nothing

TEST_F(Input, ALoadedChordTableTranslatesChordsAndLeavesUnknownChordsWithoutEffect) {
    rig.writeData(QStringLiteral("SRCodes.qor"), kChordTable);
    start();
    ASSERT_TRUE(rig.m().Input.SRCodesLoaded);
    EXPECT_FALSE(rig.m().Input.RRCodesLoaded);
    EXPECT_EQ(rig.bout().srCodes().chordKey(3), QStringLiteral("3940"));

    // Two keys of the remote, in either order.
    rig.press('A');
    rig.turn();
    rig.idle(40);
    rig.press(vk::Shift);
    rig.turn();
    rig.idle(BoutRig::kActAfterMs);
    EXPECT_FALSE(rig.m().Clock.ClockHalted) << "the chord did not start the clock";
    rig.bout().StartStopClock();

    rig.key(vk::Left);
    EXPECT_EQ(rig.score(), "0-1");
    rig.key(vk::OemComma);
    EXPECT_EQ(rig.m().Bout.CardRight, 1);
    EXPECT_EQ(rig.m().Bout.CardLeft, 0);

    // Keys whose one-key chords are not in the table do nothing.
    rig.clearRecords();
    const bool sounds = rig.m().Modes.HitSoundOn;
    rig.key('Q');
    rig.key(vk::OemPeriod);
    rig.key(vk::Right);
    EXPECT_EQ(rig.m().Modes.HitSoundOn, sounds);
    EXPECT_EQ(rig.m().Bout.CardRight, 1);
    EXPECT_EQ(rig.score(), "0-1");
    EXPECT_TRUE(rig.calls.empty());
}

TEST_F(Input, AChordThatStandsForBackspaceArmsTheModifierThroughAnInjectedKey) {
    rig.writeData(QStringLiteral("SRCodes.qor"), kChordTable);
    start();
    rig.board().ctl(ctl::lblScore_Right).setCaption(QStringLiteral("5"));
    rig.press(vk::Right);
    rig.press(vk::Down);
    rig.turn();
    rig.turn();
    rig.idle(BoutRig::kActAfterMs);
    EXPECT_EQ(rig.fake.keyboard.sentKeys, std::vector<int>{vk::Back});
    // The injected Backspace is read back; then "Left" (Right by the table) removes a point.
    rig.idle(10);
    rig.key(vk::Left);
    EXPECT_EQ(rig.score(), "0-4");
}

TEST_F(Input, TheReplayTableServesWhileReplayRuns) {
    rig.writeData(QStringLiteral("RRCodes.qor"), "\"8182\",\"191\"\r\n");
    start();
    ASSERT_TRUE(rig.m().Input.RRCodesLoaded);
    ASSERT_FALSE(rig.m().Input.SRCodesLoaded);
    rig.m().Dialogs.ReplayActive = true;
    rig.bout().UpdateInputEnabled();
    rig.press('Q');
    rig.press('R');
    rig.turn();
    rig.turn();
    rig.idle(BoutRig::kActAfterMs);
    EXPECT_EQ(rig.callsOf("ReplayKey"), std::vector<std::string>{"ReplayKey 191"});
    EXPECT_EQ(rig.score(), "0-0");

    // The scoreboard's table is not loaded: its chords act by their lowest key. (The key replay
    // got opened its help page; it is closed first.)
    EXPECT_TRUE(rig.m().Dialogs.HelpOpen);
    rig.m().Dialogs.ReplayActive = false;
    rig.closeScreens();
    rig.bout().UpdateInputEnabled();
    rig.key(vk::Right);
    EXPECT_EQ(rig.score(), "0-1");
}

// A chord table that gives no entry never takes the keys away: whatever is wrong with the file,
// the keyboard and the remotes work as they do without it.
TEST(ChordTableFiles, AnyBadTableFileLeavesEveryKeyActingByItself) {
    enum class Bad { Missing, Empty, Garbage, Huge, Folder };
    const std::pair<Bad, const char*> kinds[] = {
        {Bad::Missing, "missing"}, {Bad::Empty, "empty"},       {Bad::Garbage, "garbage"},
        {Bad::Huge, "2 MiB"},      {Bad::Folder, "a folder"},
    };
    for (const char* name : {"SRCodes.qor", "RRCodes.qor"}) {
        const bool replayTable = name[0] == 'R';
        for (const auto& [kind, what] : kinds) {
            SCOPED_TRACE(std::string(name) + ", " + what);
            BoutRig rig;
            const QString file = QString::fromLatin1(name);
            switch (kind) {
            case Bad::Missing: break;
            case Bad::Empty: rig.writeData(file, ""); break;
            case Bad::Garbage:
                // Binary bytes, a bare word, rows without a chord or with a result that is no key.
                rig.writeData(file, QByteArray("\x7f" "ELF\x02\x01\x00\xff\xfe,\"unterminated\r\n", 25) +
                                        "zz,yy,,\r\n\"\",\"37\"\r\n\"37\",\"left\"\r\n\"38\",\"1e9\"\r\n");
                break;
            case Bad::Huge: {
                // Good rows at the start of 2 MiB: too big to be a table, so not read at all.
                QByteArray big = "\"37\",\"39\"\r\n\"81\",\"82\"\r\n";
                big += QByteArray((2 << 20) - big.size(), ' ');
                rig.writeData(file, big);
                break;
            }
            case Bad::Folder: ASSERT_TRUE(QDir(rig.folder() + QStringLiteral("data")).mkdir(file)); break;
            }
            rig.start();
            ASSERT_TRUE(rig.m().Dialogs.ScoreboardActive);
            EXPECT_FALSE(rig.m().Input.SRCodesLoaded);
            EXPECT_FALSE(rig.m().Input.RRCodesLoaded);
            rig.clearRecords();
            if (!replayTable) {
                rig.key(vk::Left);
                EXPECT_EQ(rig.score(), "1-0");
                rig.key(vk::Right);
                EXPECT_EQ(rig.score(), "1-1");
            } else {
                rig.m().Dialogs.ReplayActive = true;
                rig.bout().UpdateInputEnabled();
                rig.key('Q');
                EXPECT_EQ(rig.callsOf("ReplayKey"), std::vector<std::string>{"ReplayKey 81"});
            }
        }
    }
}

TEST_F(Input, ATableIsLoadedOnlyWhileItsFileGivesAnEntry) {
    rig.writeData(QStringLiteral("srcodes.QOR"), "\"37\",\"39\"\r\n");
    start();
    EXPECT_TRUE(rig.m().Input.SRCodesLoaded) << "the file's name is found without regard to case";
    rig.key(vk::Left);
    EXPECT_EQ(rig.score(), "0-1");

    // The file emptied: reloading clears the flag and the keys act by themselves again.
    rig.writeData(QStringLiteral("srcodes.QOR"), "");
    rig.bout().LoadChordCodeTables();
    EXPECT_FALSE(rig.m().Input.SRCodesLoaded);
    rig.key(vk::Left);
    EXPECT_EQ(rig.score(), "1-1");

    // And gone altogether.
    QFile::remove(rig.folder() + QStringLiteral("data/srcodes.QOR"));
    rig.bout().LoadChordCodeTables();
    EXPECT_FALSE(rig.m().Input.SRCodesLoaded);
    rig.key(vk::Left);
    EXPECT_EQ(rig.score(), "2-1");
}

TEST(ChordTable, ReadsAtMost200PairsAndKeepsCellsThatCannotBeRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.qor"));
    QByteArray text;
    for (int row = 0; row < 201; ++row)
        text += QByteArray::number(1000 + row) + "," + QByteArray::number(row + 1) + "\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();

    ChordTable table;
    table.load(path);
    EXPECT_EQ(table.lookup(QStringLiteral("1199")), 200);
    EXPECT_EQ(table.lookup(QStringLiteral("1200")), 0) << "a 201st row was read";

    // A shorter file read over it leaves the rows it does not reach.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\"77\",\"78\"\r\n\"99\"");
    f.close();
    table.load(path);
    EXPECT_EQ(table.lookup(QStringLiteral("77")), 78);
    EXPECT_EQ(table.chordKey(1), QStringLiteral("99"));
    EXPECT_EQ(table.result(1), QStringLiteral("2"));
    EXPECT_EQ(table.lookup(QStringLiteral("1150")), 151);
}

TEST(ChordTable, AHugeFileOrADeviceIsNotReadAndTheTableStaysAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SRCodes.qor"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"37\",\"39\"\r\n");
    f.close();
    ChordTable table;
    table.load(path);
    ASSERT_EQ(table.lookup(QStringLiteral("37")), 39);

    // Good rows at the start of 200 MB (zeros, held sparse on the disk): nothing is read, where
    // the whole file was once read and split into items, for seconds and a gigabyte.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\"37\",\"13\"\r\n\"40\",\"38\"\r\n");
    f.close();
    ASSERT_TRUE(f.resize(qint64(200) << 20));
    table.load(path);
    EXPECT_EQ(table.lookup(QStringLiteral("37")), 39);
    EXPECT_EQ(table.lookup(QStringLiteral("40")), 0);

    // A link to an endless device is never opened.
    const QString device = dir.filePath(QStringLiteral("RRCodes.qor"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    table.load(device);
    EXPECT_EQ(table.lookup(QStringLiteral("37")), 39);
    EXPECT_EQ(table.chordKey(1), QString());
}

TEST(ChordKeys, SortAscendingAndJoinWithoutSeparators) {
    int16_t keys[5] = {80, 16, 65, 16, 191};
    KeyPoller::sortKeys(keys, 5);
    EXPECT_EQ(chordText(keys, 5), QStringLiteral("16166580191"));
    int16_t one[1] = {81};
    KeyPoller::sortKeys(one, 1);
    EXPECT_EQ(chordText(one, 1), QStringLiteral("81"));
}

// ---- dialogs, mouse, game pads -------------------------------------------------------------

TEST_F(Input, WhileTheConfirmDialogIsOpenEveryChordInjectsEscapeUnlessEnterIsReadWithIt) {
    start();
    rig.m().Dialogs.ConfirmOpen = true;
    rig.bout().UpdateInputEnabled();
    ASSERT_FALSE(rig.m().Dialogs.ScoreboardActive);

    rig.key('N');
    EXPECT_EQ(rig.fake.keyboard.sentKeys, std::vector<int>{vk::Escape});

    rig.clearRecords();
    rig.fake.keyboard.flush();
    rig.press('N');
    rig.turn();
    rig.idle(BoutRig::kActAfterMs - 1);
    rig.press(vk::Return);
    rig.turn();
    EXPECT_TRUE(rig.fake.keyboard.sentKeys.empty());
}

TEST_F(Input, WhileADialogIsOpenOnlyMuteAndTheHelpKeyAct) {
    start();
    rig.m().Dialogs.AboutOpen = true;
    rig.bout().UpdateInputEnabled();
    const bool sounds = rig.m().Modes.HitSoundOn;

    rig.key(vk::Left);
    rig.key(vk::OemComma);
    rig.key('W');
    EXPECT_EQ(rig.score(), "0-0");
    EXPECT_EQ(rig.m().Bout.CardLeft, 0);
    EXPECT_EQ(rig.m().Bout.Weapon, weapon::Foil);

    rig.key('Q');
    EXPECT_NE(rig.m().Modes.HitSoundOn, sounds);
    rig.key(vk::Oem2);
    EXPECT_TRUE(rig.pending("frmQORHelp"));
}

TEST_F(Input, TheRightMouseButtonIsEnterTheMiddleOneIsUAndTheLeftOneIsNeverRead) {
    start();
    rig.key(vk::LButton);
    EXPECT_TRUE(rig.fake.keyboard.asyncKeyState(vk::LButton) & 1) << "the left button was read";
    EXPECT_TRUE(rig.calls.empty());
    EXPECT_TRUE(rig.fake.log.calls.empty());

    rig.key(vk::RButton);
    EXPECT_FALSE(rig.m().Clock.ClockHalted);
    rig.key(vk::RButton);
    EXPECT_TRUE(rig.m().Clock.ClockHalted);

    rig.key(vk::MButton);
    EXPECT_EQ(rig.fake.log.calls.size(), 1u);
    EXPECT_EQ(rig.fake.log.calls.front().rfind("setCursorPos", 0), 0u);
}

TEST_F(Input, GamePadElementsInjectTheirKeysByLayer) {
    struct Case {
        int element;
        bool shift;   // element 9 held
        bool halted;
        std::vector<int> keys;
        const char* help;  // a help page instead of a key
    };
    const Case cases[] = {
        {1, false, true, {'E'}, nullptr},
        {2, false, true, {vk::Return}, nullptr},
        {3, false, true, {'Q'}, nullptr},
        {4, false, true, {'C'}, nullptr},
        {5, false, true, {vk::Left}, nullptr},
        {6, false, true, {vk::Right}, nullptr},
        {7, false, true, {vk::Back, vk::Left}, nullptr},
        {8, false, true, {vk::Back, vk::Right}, nullptr},
        {10, false, true, {'R'}, nullptr},
        {10, false, false, {}, nullptr},
        {33, false, true, {}, nullptr},
        {9, false, true, {}, nullptr},
        {11, false, true, {}, nullptr},
        {1, true, true, {vk::OemComma}, nullptr},
        {2, true, true, {'T'}, nullptr},
        {3, true, true, {vk::OemPeriod}, nullptr},
        {4, true, true, {'F'}, nullptr},
        {5, true, true, {}, "frmGPHelp1"},
        {8, true, true, {}, "frmGPHelp1"},
        {10, true, false, {'G'}, nullptr},
        {33, true, true, {'W'}, nullptr},
        {34, true, true, {'W'}, nullptr},
        {35, true, true, {vk::Up}, nullptr},
        {36, true, true, {vk::Down}, nullptr},
        {37, true, true, {}, nullptr},
    };
    start();
    for (const Case& c : cases) {
        rig.clearRecords();
        rig.m().Input.GamePadElements[9] = c.shift;
        rig.m().Clock.ClockHalted = c.halted;
        rig.m().Input.GamePadElements[size_t(c.element)] = true;
        rig.bout().HandleGamePadButton(c.element);
        rig.m().Input.GamePadElements[size_t(c.element)] = false;
        EXPECT_EQ(rig.fake.keyboard.sentKeys, c.keys) << "element " << c.element << (c.shift ? " with 9" : "");
        if (c.help) {
            EXPECT_TRUE(rig.pending(c.help)) << "element " << c.element;
        }
    }
}

TEST_F(Input, AGamePadPointRemovalGoesThroughTheModifier) {
    start();
    rig.board().ctl(ctl::lblScore_Left).setCaption(QStringLiteral("2"));
    rig.bout().HandleGamePadButton(7);
    rig.idle(200);
    EXPECT_EQ(rig.score(), "1-0");
}

TEST_F(Input, TheScoreboardIsActiveExactlyWhileNoDialogIsOpen) {
    start();
    QorMain& m = rig.m();
    bool DialogsState::*const flags[] = {
        &DialogsState::ReplayActive,     &DialogsState::HelpOpen,         &DialogsState::PriorityOpen,
        &DialogsState::RestPeriodOpen,   &DialogsState::ThreeMinsOpen,    &DialogsState::TenMinsOpen,
        &DialogsState::TeamOpen,         &DialogsState::ConfirmOpen,      &DialogsState::AboutOpen,
        &DialogsState::TimeDefaultsOpen, &DialogsState::SoundGamePadOpen, &DialogsState::RemoteConfigOpen};
    for (bool DialogsState::*flag : flags) {
        m.Dialogs.*flag = true;
        rig.bout().UpdateInputEnabled();
        EXPECT_FALSE(m.Dialogs.ScoreboardActive);
        m.Dialogs.*flag = false;
    }
    rig.board().ctl(ctl::cmdStart_Clock).setFocus();
    rig.bout().UpdateInputEnabled();
    EXPECT_TRUE(m.Dialogs.ScoreboardActive);
    EXPECT_EQ(rig.board().focusWidget(), rig.board().ctl(ctl::cmdNothing).widget());
}

}  // namespace
}  // namespace qor::test
