// The system's terminate signal (logout, shutdown, Ctrl+C): the bout is saved at once whatever
// the clock, the program quits once the clock is halted, a second signal quits at once, and a
// signal during the start-up never overwrites the status file before its bout is restored; a
// start-up that waits on the operator (the manual layout dialog, the sound device failure) waits
// no longer once a signal has come.
#include "screens/Screens.h"
#include "tests/support/ProgramFixture.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace qor {
namespace {

using test::ProgramRig;

class TerminateSignal : public ::testing::Test {
protected:
    QorMain& m() { return rig.m(); }
    int saves() const { return bout->count("SaveStatusFile"); }
    uint32_t now() { return rig.fake.clock.tickCount(); }
    ProgramRig rig;
    test::RecordingBout* bout = nullptr;
};

TEST_F(TerminateSignal, WithTheClockHaltedTheBoutIsSavedAndTheProgramSaysGoodbyeAndQuits) {
    rig.start();
    bout = &rig.recordBout();
    ASSERT_TRUE(m().Clock.ClockHalted);
    const uint32_t before = now();
    m().terminateSignal();
    EXPECT_TRUE(m().Program.Ended);
    EXPECT_GE(saves(), 1);
    EXPECT_GE(now() - before, 1500u) << "the quit's goodbye was skipped";
}

TEST_F(TerminateSignal, WhileTheClockRunsTheBoutIsSavedAtOnceAndTheQuitWaitsForTheClockToHalt) {
    rig.start();
    bout = &rig.recordBout();
    m().Clock.ClockHalted = false;

    m().terminateSignal();
    EXPECT_EQ(saves(), 1) << "the running bout was not saved at once";
    EXPECT_FALSE(m().Program.Ended);

    // The bout goes on; the program keeps polling as long as the clock runs.
    for (int turn = 0; turn < 50; ++turn) m().ScoringTick();
    EXPECT_FALSE(m().Program.Ended);

    // The clock halts (a touch, the referee's key, the time's end): the quit follows in that turn.
    m().Clock.ClockHalted = true;
    m().ScoringTick();
    EXPECT_TRUE(m().Program.Ended);
    EXPECT_EQ(saves(), 2) << "the quit saves the bout as it stands when the clock halted";
}

TEST_F(TerminateSignal, ASecondSignalQuitsAtOnceWhetherTheClockRunsOrTheGoodbyeIsUnderWay) {
    struct Case {
        const char* name;
        bool clockRunning;
    };
    for (const Case c : {Case{"clock running", true}, Case{"during the goodbye", false}}) {
        SCOPED_TRACE(c.name);
        ProgramRig run;
        run.start();
        test::RecordingBout& calls = run.recordBout();
        QorMain& program = run.m();
        program.Clock.ClockHalted = !c.clockRunning;
        // Read by the pump's hook until the end of the case.
        const uint32_t start = run.fake.clock.tickCount();
        bool sent = false;
        if (c.clockRunning) {
            program.terminateSignal();
            ASSERT_FALSE(program.Program.Ended);
        } else {
            // The second signal comes 100 ms into the quit's 1.5 s goodbye.
            run.fake.pump.onProcess = [&] {
                if (!sent && run.fake.clock.tickCount() - start >= 100) {
                    sent = true;
                    program.terminateSignal();
                }
            };
        }
        const uint32_t before = run.fake.clock.tickCount();
        program.terminateSignal();
        run.fake.pump.onProcess = nullptr;
        EXPECT_TRUE(program.Program.Ended);
        EXPECT_LT(run.fake.clock.tickCount() - before, 500u) << "the second signal did not cut the goodbye short";
        EXPECT_GE(calls.count("SaveStatusFile"), 1);
        EXPECT_TRUE(run.fake.screenSaver.active) << "the quit's release of the machine was skipped";
    }
}

TEST_F(TerminateSignal, DuringTheStartUpTheCloseWaitsForItsEndAndASecondSignalLeavesTheStatusFileAlone) {
    bout = &rig.recordBout();
    // Signals that come before the bout loop (the splash, the search for the box).
    m().terminateSignal();
    EXPECT_EQ(saves(), 0) << "saved before the status file's bout was restored";
    rig.start();
    EXPECT_TRUE(m().Program.Ended);
    EXPECT_GE(saves(), 1);
    EXPECT_GT(std::find(bout->calls.begin(), bout->calls.end(), std::string("SaveStatusFile")) - bout->calls.begin(),
              std::find(bout->calls.begin(), bout->calls.end(), std::string("UpdateInputEnabled")) - bout->calls.begin())
        << "saved before the start-up was done";

    ProgramRig twice;
    test::RecordingBout& recorded = twice.recordBout();
    twice.m().terminateSignal();
    twice.m().terminateSignal();
    twice.start();
    EXPECT_TRUE(twice.m().Program.Ended);
    EXPECT_EQ(recorded.count("SaveStatusFile"), 0);
}

// The manual layout dialog (Shift held at start-up) waits for the operator's choice. A signal
// ends that wait with no choice made (the stored choice untouched); the close follows at the
// start-up's end as it does for any signal then, and a second signal leaves the status file alone.
TEST(TerminateSignalAtStartUp, TheManualLayoutDialogWaitsNoLongerOnceASignalHasCome) {
    for (const int signals : {1, 2}) {
        SCOPED_TRACE(std::to_string(signals) + " signal(s)");
        ProgramRig rig;
        test::RecordingBout& bout = rig.recordBout();
        rig.fake.keyboard.press(platform::vk::Shift);
        int sent = 0, turnsAfter = 0;
        bool stuck = false;
        rig.fake.pump.onProcess = [&] {
            ChooseRez* chooser = rig.program->screens().chooser();
            ManualRez* dialog = chooser ? chooser->manualDialog() : nullptr;
            if (!dialog || dialog->unloaded() || !dialog->form().isVisible()) return;
            while (sent < signals) {
                ++sent;
                rig.m().terminateSignal();
            }
            // Still waiting long after the signal: the test makes the choice, so that it ends.
            if (++turnsAfter > 1000) {
                stuck = true;
                dialog->form().ctl("Command2T").onClick();
            }
        };
        rig.start();
        rig.fake.pump.onProcess = nullptr;
        ASSERT_EQ(sent, signals) << "the manual dialog never came up";
        EXPECT_FALSE(stuck) << "the manual dialog still waited for a choice after the signal";
        EXPECT_TRUE(rig.m().Program.Ended);
        EXPECT_FALSE(QFile::exists(rig.folder() + QStringLiteral("RezDefault.qor")));
        EXPECT_FALSE(rig.program->screens().chooser()->manualDialog()->form().isVisible());
        EXPECT_EQ(bout.count("SaveStatusFile"), signals == 1 ? 1 : 0);
    }
}

// Without a sound device the start-up shows "Unable to initialize DirectSound." and ends with exit
// code 1 at its OK. A terminate signal that comes while the message waits (one, or two in a row)
// ends the program as the OK does: nothing was loaded yet that a quit would save.
TEST(TerminateSignalAtStartUpDeathTest, WithoutASoundDeviceASignalEndsTheProgramAtTheMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signals : {1, 2}) {
        SCOPED_TRACE(std::to_string(signals) + " signal(s)");
        EXPECT_EXIT(
            {
                ProgramRig rig;
                rig.fake.audio.openFails = true;
                // Once the message is up, the signals come through the window system's event
                // processing, as the program's signal notifier delivers them; then the message is
                // given many turns to go.
                std::function<void(int)> watch = [&](int turns) {
                    const bool up = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
                    if (turns < 0 && up) {
                        for (int i = 0; i < signals; ++i) rig.m().terminateSignal();
                        turns = 200;
                    } else if (turns == 0) {
                        if (up) {
                            std::fprintf(stderr, "the message still waits for its OK\n");
                            std::_Exit(3);
                        }
                        return;
                    }
                    QTimer::singleShot(0, [&watch, turns] { watch(turns < 0 ? turns : turns - 1); });
                };
                QTimer::singleShot(0, [&watch] { watch(-1); });
                rig.start();
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(1), "Unable to initialize DirectSound\\.");
    }
}

}  // namespace
}  // namespace qor
