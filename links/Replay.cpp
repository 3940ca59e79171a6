/*
 * Runs instant replay on the scoreboard. RunReplay checks that it may start, saves the live state
 * and the painted controls, paints the newest record, then loops over turn until ReplayExit is set
 * or the program ends. Each turn pumps events and polls the box and inputs, so bar clicks and
 * replay keys change the public replay variables between turns. turn then clamps ReplayIndex,
 * advances it when playing and due, and repaints only when the index has moved. Pad buttons only
 * inject keys, which come back through ReplayKey on a later poll.
 */
#include "links/Replay.h"

#include "engine/Board.h"
#include "platform/Settings.h"

#include <array>

namespace qor {

namespace vk = platform::vk;

namespace {

// The eight speeds, slowest first, with their keys and captions. Real time (1) has no key: Enter
// and the bar's "Play" play at it.
struct Speed {
    float factor;
    int key;
    const char* caption;
};
// Ordered slowest to fastest so that ReplayPadButton can step one place either way. Every factor
// is a power of two held exactly in a float, which lets speedIndex compare with ==.
constexpr std::array<Speed, 8> kSpeeds = {{
    {0.0625f, '1', "1/16"},
    {0.125f, '2', "1/8"},
    {0.25f, '3', "1/4"},
    {0.5f, '4', "1/2"},
    {2.0f, '6', "2X"},
    {4.0f, '7', "4X"},
    {8.0f, '8', "8X"},
    {16.0f, '9', "16X"},
}};

// Real time 1.0 is not in the table and gives -1.
int speedIndex(float factor) {
    for (size_t i = 0; i < kSpeeds.size(); ++i)
        if (kSpeeds[i].factor == factor) return int(i);
    return -1;
}

constexpr int kWhite = 0xFFFFFF, kBlue = 0xFF0000;

// Seconds between two sample-clock values, as the bar shows them.
QString secondsText(int32_t from, int32_t to) {
    // Divides by 2000 to give seconds, the same two samples per millisecond that turn uses for due
    // times. For example, 1000 to 5000 gives 4000 / 2000 = 2 seconds. The subtraction is done in
    // double so a wide gap cannot overflow.
    return QStringLiteral(" ") + settings::formatNumber((double(to) - double(from)) / 2000.0);
}

// Returned when a form is absent, so that bar and board always yield a reference and their callers
// need no null checks.
ui::Control& noControl() {
    static ui::Control none("", ui::Kind::None);
    return none;
}

}  // namespace

ReplayEngine::ReplayEngine(EventLogBase& log, BoardPainter& display, ReplayHost& host, BoxPoll& box,
                           InputPoll& input, platform::Pump& pump)
    : log_(log), display_(display), host_(host), box_(box), input_(input), pump_(pump) {}

ui::Control& ReplayEngine::bar(const char* name) {
    ui::Form* f = host_.replayBar();
    return f ? f->ctl(name) : noControl();
}

ui::Control& ReplayEngine::board(const char* name) {
    ui::Form* f = host_.scoreboard();
    return f ? f->ctl(name) : noControl();
}

void ReplayEngine::RunReplay() {
    // active_ blocks re-entry while the loop runs, since turn processes window events and their
    // handlers run inside it.
    if (active_ || host_.ended() || !host_.scoreboardActive() || !host_.clockHalted()) return;
    active_ = true;

    // The acknowledgement blink of self-start stops while the scoreboard shows the past.
    if (board("TimerAckTch").enabled() && host_.selfStart()) stopAckBlink(*host_.scoreboard());
    host_.setReplayActive(true);
    input_.FlushKeyStates();

    // Each entry starts paused at real time, with 1/2 as the remembered chosen speed and its
    // kSpeeds caption on the button.
    ReplayExit = false;
    ReplayPlaying = false;
    ReplaySpeed = 1.0f;
    ReplayLastSpeed = 0.5f;
    bar("cmdSpeed").setCaption(QStringLiteral("1/2"));
    // Real time is neither option that turn tests, so a halted record is held for its normal time.
    bar("optHaltRT").setValue(1);

    // The live state goes into entry 0; what the painted controls show is kept to be put back.
    log_.saveLiveState(host_.GetMilliseconds());
    const BoardPainter::Snapshot live = display_.capture();
    display_.prepare();

    ReplayIndex = log_.EventIndex;
    // Starts at the newest record. With an empty log (EventIndex 1), the upper bound wins and the
    // index ends at 0.
    clampIndex();

    host_.showReplayBar();
    bar("cmdNothing").setFocus();

    paintAt(ReplayIndex);
    // Both the mark and the halt reference start at the painted record's samples, so both read 0.
    // The mark index is 1, though, so going to the mark jumps to the first record.
    ReplayMarkSamples = haltReference_ = paintedSamples_;
    ReplayMarkIndex = 1;
    due_ = float(host_.GetMilliseconds());
    bar("lblQOREvents").setCaption(QStringLiteral(" ") + QString::number(log_.EventIndex - 1));
    writeLabels();

    // If the program ends, this returns at once without restoring the live board.
    do {
        turn();
        if (host_.ended()) {
            active_ = false;
            return;
        }
    } while (!ReplayExit);

    // Leaving: the live scoreboard comes back exactly as it was.
    input_.FlushKeyStates();
    int32_t timeMs = 0, samples = 0;
    bool halted = false;
    // Entry 0 holds the state saved at entry. It is painted first, then the captured controls are
    // put back over it.
    display_.ShowEvent(0, timeMs, samples, halted);
    display_.restore(live);
    host_.setReplayActive(false);
    host_.resumeLive();
    if (ui::Form* f = host_.replayBar()) f->hide();
    host_.parkBoardFocus();
    if (host_.selfStart()) {
        board("lblColon").setForeColor(kBlue);
        if (ui::Form* f = host_.scoreboard(); f && host_.ackBlinks()) startAckBlink(*f);
    } else {
        board("lblColon").setForeColor(kWhite);
    }
    active_ = false;
}

void ReplayEngine::clampIndex() {
    // Lower bound first, then upper. With EventIndex 50 the index is held to 1..49.
    if (ReplayIndex < 1) ReplayIndex = 1;
    if (ReplayIndex > log_.EventIndex - 1) ReplayIndex = log_.EventIndex - 1;
}

void ReplayEngine::paintAt(int32_t entry) {
    int32_t timeMs = 0;
    bool halted = false;
    // ShowEvent fills paintedSamples_, which the labels measure from. lastPainted_ lets turn skip
    // an unchanged record.
    display_.ShowEvent(entry, timeMs, paintedSamples_, halted);
    lastPainted_ = entry;
    if (onPaint) onPaint(entry);
}

void ReplayEngine::writeLabels() {
    bar("lblQOREvent").setCaption(QString::number(ReplayIndex) + QStringLiteral(" "));
    bar("lblMarkTime").setCaption(secondsText(ReplayMarkSamples, paintedSamples_));
    bar("lblHaltTime").setCaption(secondsText(haltReference_, paintedSamples_));
}

void ReplayEngine::turn() {
    // Each poll can run handlers that end the program, so ended is checked after every one.
    pump_.processEvents();
    if (host_.ended()) return;
    box_.PollInterface();
    if (host_.ended()) return;
    input_.PollInputs();
    if (host_.ended()) return;

    // Keys and buttons change ReplayIndex without bounds, so it is corrected here before use.
    clampIndex();
    const int32_t now = host_.GetMilliseconds();
    if (ReplayPlaying && double(due_) <= double(now)) {
        ++ReplayIndex;
        if (ReplayIndex >= log_.EventIndex - 1) {
            pause();
            ReplayIndex = log_.EventIndex - 1;
        }
    }
    // Unchanged index: no repaint, and due_ keeps the time set at the last paint.
    if (ReplayIndex == lastPainted_) return;

    paintAt(ReplayIndex);
    const bool halted = log_.boardEntry(ReplayIndex).ClockHalted;
    // Time since a halt counts from the latest halted record at or before the one shown.
    for (int32_t i = ReplayIndex; i >= 1; --i) {
        if (log_.boardEntry(i).ClockHalted) {
            haltReference_ = log_.boardEntry(i).Samples;
            break;
        }
    }

    // At a halted record, playing passes on at once or stops, as the bar's option says.
    if (ReplayPlaying && halted) {
        // Advancing only raises the index. The next turn paints that record because it differs
        // from lastPainted_, and clampIndex catches an overrun.
        if (bar("optHaltAdv").value())
            ++ReplayIndex;
        else if (bar("optHaltStop").value())
            pause();
    }
    writeLabels();

    // The record stays for the real time to the next one, divided by the speed.
    const BoardRecord& here = log_.boardEntry(ReplayIndex);
    // At the last record the gap is zero, so the record is due at once.
    const BoardRecord& next = ReplayIndex + 1 < log_.EventIndex ? log_.boardEntry(ReplayIndex + 1) : here;
    const double gapSamples = double(next.Samples) - double(here.Samples);
    // Half the samples gives milliseconds, which are then divided by the speed. A 400-sample gap
    // lasts 400 ms at speed 0.5 and 12.5 ms at 16.
    due_ = float(double(now) + gapSamples / 2.0 / double(ReplaySpeed));
}

void ReplayEngine::setPausedButtons() {
    bar("cmdPause").setEnabled(false);
    bar("cmdPlay").setEnabled(true);
    bar("cmdSpeed").setEnabled(true);
}

// At real time Play is disabled and Speed is enabled to switch to the chosen speed; at a chosen
// speed it is the reverse.
void ReplayEngine::setPlayingButtons(bool chosenSpeed) {
    bar("cmdPause").setEnabled(true);
    bar("cmdPlay").setEnabled(chosenSpeed);
    bar("cmdSpeed").setEnabled(!chosenSpeed);
}

void ReplayEngine::playRealTime() {
    ReplayPlaying = true;
    ReplaySpeed = 1.0f;
    setPlayingButtons(false);
}

void ReplayEngine::playChosenSpeed() {
    ReplaySpeed = ReplayLastSpeed;
    ReplayPlaying = true;
    setPlayingButtons(true);
}

void ReplayEngine::pause() {
    ReplayPlaying = false;
    setPausedButtons();
}

// Values not in kSpeeds, including 1.0, are ignored. A chosen speed becomes the current one at
// once.
void ReplayEngine::chooseSpeed(float speed) {
    const int i = speedIndex(speed);
    if (i < 0) return;
    ReplaySpeed = ReplayLastSpeed = speed;
    bar("cmdSpeed").setCaption(QString::fromLatin1(kSpeeds[size_t(i)].caption));
}

void ReplayEngine::SetReplayMark() {
    ReplayMarkSamples = log_.boardEntry(ReplayIndex).Samples;
    ReplayMarkIndex = ReplayIndex;
    bar("lblMarkTime").setCaption(QStringLiteral("0"));
}

bool ReplayEngine::haltEnds(int32_t i) const {
    // Reads i + 1, so callers keep i below the last event.
    return log_.boardEntry(i).ClockHalted && !log_.boardEntry(i + 1).ClockHalted;
}

void ReplayEngine::NextHaltEvent() {
    ReplayPlaying = false;
    // EventIndex - 2 keeps i + 1 within the log, and kFull - 1 keeps it below kFull. With no halt
    // end ahead, the index goes to the last event.
    const int32_t last = std::min(log_.EventIndex - 2, EventLogBase::kFull - 1);
    for (int32_t i = std::max(ReplayIndex + 1, 1); i <= last; ++i) {
        if (haltEnds(i)) {
            ReplayIndex = i;
            return;
        }
    }
    ReplayIndex = log_.EventIndex - 1;
}

void ReplayEngine::PrevHaltEvent() {
    ReplayPlaying = false;
    // Searches backward from the record before the current one; if none is found, the index goes
    // to the first record.
    for (int32_t i = std::min(ReplayIndex - 1, EventLogBase::kFull - 1); i >= 1; --i) {
        if (haltEnds(i)) {
            ReplayIndex = i;
            return;
        }
    }
    ReplayIndex = 1;
}

void ReplayEngine::cycleHaltOption(bool down) {
    // Down cycles advance, stop, real time, then advance again; up runs the other way. With
    // neither option set, real time is assumed.
    const bool advance = bar("optHaltAdv").value() != 0;
    const bool stop = bar("optHaltStop").value() != 0;
    const char* nextOption = nullptr;
    if (down)
        nextOption = advance ? "optHaltStop" : stop ? "optHaltRT" : "optHaltAdv";
    else
        nextOption = advance ? "optHaltRT" : stop ? "optHaltAdv" : "optHaltStop";
    bar(nextOption).setValue(1);
}

void ReplayEngine::ReplayKey(int key, bool) {
    switch (key) {
    case vk::Oem2: host_.ToggleHelp(3); return;
    case vk::Right: ++ReplayIndex; return;
    case vk::Left: --ReplayIndex; return;
    case vk::Down: cycleHaltOption(true); return;
    case vk::Up: cycleHaltOption(false); return;
    case vk::Home: ReplayIndex = 1; return;
    case vk::End: ReplayIndex = log_.EventIndex - 1; return;
    case vk::Prior: PrevHaltEvent(); return;
    case vk::Next: NextHaltEvent(); return;
    case vk::Return:
        if (ReplayPlaying)
            pause();
        else
            playRealTime();
        return;
    case 'S':
        if (ReplayPlaying)
            pause();
        else
            playChosenSpeed();
        return;
    case 'R': ReplayExit = true; return;
    case '5': SetReplayMark(); return;
    case '0': ReplayIndex = ReplayMarkIndex; return;
    default: break;
    }
    // Digits 1-4 and 6-9 choose a speed; any other key does nothing.
    for (const Speed& s : kSpeeds) {
        if (s.key == key) {
            chooseSpeed(s.factor);
            return;
        }
    }
}

void ReplayEngine::ReplayPadButton(int element) {
    // SendKey makes the key act on a later poll through ReplayKey, not at once.
    auto key = [this](int code) { input_.SendKey(code); };
    if (host_.padElementHeld(9)) {
        // The second layer: marks, first and last record, halt option, help.
        switch (element) {
        case 1: key('5'); break;
        // At the first record this jumps to the last; anywhere else it jumps to the first.
        case 2: key(ReplayIndex == 1 ? vk::End : vk::Home); break;
        case 3: key('0'); break;
        case 4: key(vk::Down); break;
        case 5: case 6: case 7: case 8: host_.ToggleHelp(9); break;
        case 10: ReplayExit = true; break;
        default: break;
        }
        return;
    }
    // Elements 1 and 3 step one speed slower or faster from the remembered speed. At 1/2 (index
    // 3), element 1 sends '3' for 1/4 and element 3 sends '6' for 2X. At either end of the table,
    // or with a speed not in it, nothing is sent.
    const int speed = speedIndex(ReplayLastSpeed);
    switch (element) {
    case 1:
        if (speed > 0) key(kSpeeds[size_t(speed - 1)].key);
        break;
    case 2: key(vk::Return); break;
    case 3:
        if (speed >= 0 && speed + 1 < int(kSpeeds.size())) key(kSpeeds[size_t(speed + 1)].key);
        break;
    case 4: key('S'); break;
    case 5: key(vk::Prior); break;
    case 6: key(vk::Next); break;
    case 7: key(vk::Home); break;
    case 8: key(vk::End); break;
    case 10: ReplayExit = true; break;
    case 33: key(vk::Left); break;
    case 34: key(vk::Right); break;
    case 35: key(vk::Prior); break;
    case 36: key(vk::Next); break;
    default: break;
    }
}

}  // namespace qor
