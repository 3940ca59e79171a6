// The event log, its display and the replay engine on a real scoreboard layout (offscreen), with
// a bout whose state the test sets, a fake millisecond clock that the box poll moves on by one
// millisecond a turn (as a loop without a box is paced), and keys the test schedules by time.
#pragma once

#include "engine/ProgramCore.h"
#include "links/EventDisplay.h"
#include "links/EventLog.h"
#include "links/Replay.h"
#include "links/ReplayBar.h"
#include "platform/fake/FakePlatform.h"
#include "screens/Scoreboard.h"
#include "screens/layouts/Layout.h"
#include "tests/support/TestApp.h"

#include <QPainter>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor::test {

// The bout as the event log reads it: the test sets `live` (all but the captions, which come
// from the scoreboard's labels).
class FakeBout : public LiveBout {
public:
    FakeBout() {
        for (size_t i = 0; i < pictures.size(); ++i) {
            pictures[i] = QPixmap(2, 2);
            pictures[i].fill(QColor::fromHsv(int(i) * 36, 255, 255));
        }
    }
    ui::Form* scoreboard() override { return board; }
    void readBout(EventRecord& r) override { r = live; }
    const QPixmap& picture(LightPicture which) override { return pictures[size_t(which)]; }
    bool teamMode() override { return team; }
    int numPeriods() override { return periods; }
    int nonCombatWidth() override { return barWidth; }

    ui::Form* board = nullptr;
    EventRecord live;
    std::array<QPixmap, 9> pictures;
    bool team = false;
    int periods = 3;
    int barWidth = 800;
};

// The program around replay: clock, box poll, key poll and the flags replay reads and sets.
class FakeReplayHost : public ReplayHost, public BoxPoll, public InputPoll {
public:
    explicit FakeReplayHost(platform::FakeClock& clock) : clock_(clock) {}

    int32_t GetMilliseconds() override { return int32_t(clock_.tickCount()); }
    bool scoreboardActive() override { return active; }
    bool clockHalted() override { return halted; }
    bool selfStart() override { return selfStartOn; }
    // qor2's rule, as its program object passes it.
    bool ackBlinks() override { return FrameSteps{}.ackBlinks(weaponInUse); }
    bool padElementHeld(int element) override { return element >= 0 && element < 57 && pad[size_t(element)]; }
    void setReplayActive(bool on) override {
        replayActive = on;
        if (on) active = false;
        calls.push_back(on ? "replay on" : "replay off");
    }
    void ToggleHelp(int page) override { calls.push_back("help " + std::to_string(page)); }
    void StartFocusReturn() override { calls.push_back("focus return"); }
    void parkBoardFocus() override { calls.push_back("park board"); }
    ui::Form* scoreboard() override { return board; }
    ui::Form* replayBar() override { return bar; }
    void showReplayBar() override {
        if (bar) bar->show();
    }
    bool ended() override { return false; }

    // A box-less turn: about a millisecond passes.
    void PollInterface() override {
        clock_.advance(1);
        ++turns;
    }
    // Runs the actions due by now, in the order they were scheduled.
    void PollInputs() override {
        while (!script.empty() && script.front().first <= GetMilliseconds()) {
            auto action = std::move(script.front().second);
            script.pop_front();
            action();
        }
        if (turns > turnLimit && onRunaway) onRunaway();
    }
    void FlushKeyStates() override { calls.push_back("flush"); }
    void SendKey(int vk) override { sentKeys.push_back(vk); }

    // Schedules an action for the first turn at or after `atMs` on the fake clock.
    void at(int32_t atMs, std::function<void()> action) { script.emplace_back(atMs, std::move(action)); }

    bool active = true;
    bool halted = true;
    bool selfStartOn = false;
    int weaponInUse = 0;
    bool replayActive = false;
    std::array<bool, 57> pad{};
    ui::Form* board = nullptr;
    ui::Form* bar = nullptr;
    std::vector<std::string> calls;
    std::vector<int> sentKeys;
    std::deque<std::pair<int32_t, std::function<void()>>> script;
    int turns = 0;
    int turnLimit = 200000;
    std::function<void()> onRunaway;

private:
    platform::FakeClock& clock_;
};

// Everything together on the 1920 x 1080 layout.
struct ReplayRig {
    ReplayRig() {
        app();
        board = buildLayoutForm(*layouts::findLayout("QOR1920x1080"));
        bout.board = board.get();
        host.board = board.get();
        barForm = buildLayoutForm(*layouts::findReplayBar("Replay1920x1080"));
        host.bar = barForm.get();
        host.onRunaway = [this] { engine.ReplayExit = true; };
        engine.onPaint = [this](int32_t entry) { painted.emplace_back(host.GetMilliseconds(), entry); };
    }

    // Logs one event at `samples` with the scores shown as given.
    void event(int32_t samples, bool halted = true, const char* left = nullptr, const char* right = nullptr) {
        bout.live.Samples = samples;
        bout.live.ClockHalted = halted;
        if (left) board->ctl("lblScore_Left").setCaption(QString::fromLatin1(left));
        if (right) board->ctl("lblScore_Right").setCaption(QString::fromLatin1(right));
        log.recordEvent(host.GetMilliseconds());
    }
    ui::Control& bar(const char* name) { return barForm->ctl(name); }
    ui::Control& ctl(const char* name) { return board->ctl(name); }
    // Entries painted so far, in order.
    std::vector<int32_t> paintedEntries() const {
        std::vector<int32_t> out;
        for (const auto& p : painted) out.push_back(p.second);
        return out;
    }

    platform::FakeClock clock{100000};
    platform::FakePump pump{clock};
    FakeBout bout;
    FakeReplayHost host{clock};
    std::unique_ptr<ui::Form> board;
    std::unique_ptr<ui::Form> barForm;
    EventLog log{bout};
    EventDisplay display{log, bout};
    ReplayEngine engine{log, display, host, host, host, pump};
    std::vector<std::pair<int32_t, int32_t>> painted;  // (ms, entry)
};

}  // namespace qor::test
