// The system's terminate signal (logout, shutdown, Ctrl+C): the bout is saved at once whatever
// the clock, the program quits once the clock is halted, a second signal quits at once, and a
// signal during the start-up never overwrites the status file before its bout is restored.
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace qor
