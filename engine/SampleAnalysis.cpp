// The sample analysis: every box sample, two per millisecond, decoded by the rules of the weapon
// in use into contact runs, which the touch registration turns into lights.
#include "engine/QorMain.h"

#include "engine/Controls.h"

namespace qor {

namespace {

// Counters are cleared above this at the end of each batch, so additions never overflow.
constexpr int32_t kRunLimit = 2147475000;

// A short contact shows its length on the side's indicator once it is at least this long.
constexpr int32_t kShortContactMin = 4;

constexpr int kLeftColour = 153;      // dark red
constexpr int kRightColour = 0x4000;  // dark green

SampleLines decode(uint8_t l, uint8_t r) {
    SampleLines s;
    s.LS = l & line::Strip;
    s.LLA = l & line::LeftA;
    s.LLC = l & line::LeftC;
    s.LRA = l & line::RightA;
    s.LRC = l & line::RightC;
    s.LX = l & line::Blocking;
    s.RS = r & line::Strip;
    s.RLA = r & line::LeftA;
    s.RLC = r & line::LeftC;
    s.RRA = r & line::RightA;
    s.RRC = r & line::RightC;
    s.RX = r & line::Blocking;
    return s;
}

// A held contact: one more sample while it holds, back to 0 when it does not.
void count(int32_t& run, bool holds) { run = holds ? run + 1 : 0; }

}  // namespace

void QorMain::AnalyseSamples() {
    if (!box_.present()) return;
    const SampleBatch& b = box_.batch();
    // The lists are as long as a report has samples; a shorter list ends the batch early.
    bool previousBladeContact = false;  // the first sample of a batch counts as no blade contact
    for (int i = 0; i < b.SamplesPerReport && size_t(i) < b.LeftSamples.size() && size_t(i) < b.RightSamples.size();
         ++i) {
        analyseSample(b.LeftSamples[size_t(i)], b.RightSamples[size_t(i)], previousBladeContact);
        previousBladeContact = Touch.Signal.LeftOnRightGuard && Touch.Signal.RightOnLeftGuard;
        if (sampleObserver) sampleObserver();
        // A sample can wait for window events (the self-start's priority draw), in which the
        // program may end.
        if (Program.Ended) return;
    }
    endOfBatch();
}

void QorMain::analyseSample(uint8_t left, uint8_t right, bool previousBladeContact) {
    SignalState& g = Touch.Signal;

    // The sample clock, which wraps long before it could overflow, taking its stamps with it.
    wrapSampleClock();
    ++TimeBase.SampleClock;

    const SampleLines s = decode(left, right);
    g.Lines = s;
    const bool leftBlocking = (s.LX && !s.LRA && s.LLC) || s.LLA;
    const bool rightBlocking = (s.RX && !s.RLA && s.RRC) || s.RRA;
    g.LeftOnRightGuard = s.LRC;
    g.RightOnLeftGuard = s.RLC;

    selfStartCrossedBlades();

    // The diagnostics view follows every change of a sample byte while it is shown.
    if ((left != g.LastLeftSample || right != g.LastRightSample) && roles_.about->diagnosticsVisible()) {
        roles_.about->showDiagnosticSample(left, right);
        g.LastLeftSample = left;
        g.LastRightSample = right;
    }

    switch (Bout.Weapon) {
    case weapon::Foil: {
        g.LV = !s.LLC && s.LRA;
        g.RV = !s.RRC && s.RLA;
        const bool lo = !s.LS && !s.LLC && !s.LRA && !s.LRC;
        const bool ro = !s.RS && !s.RRC && !s.RLA && !s.RLC;
        setContactMarks(s.LS && !s.LLC, s.LRC && !s.LLC, s.RS && !s.RRC, s.RLC && !s.RRC);
        foilRunUpdate(g.LV || lo, g.LeftActive, g.LeftInGap, g.LeftGapLen, g.LeftBalance, g.LeftFoilRun);
        foilRunUpdate(g.RV || ro, g.RightActive, g.RightInGap, g.RightGapLen, g.RightBalance, g.RightFoilRun);
        if (g.LeftActive) g.LeftBalance += (g.LV ? 1 : 0) - (lo ? 1 : 0);
        if (g.RightActive) g.RightBalance += (g.RV ? 1 : 0) - (ro ? 1 : 0);
        g.LeftEpeeRun = g.RightEpeeRun = g.LeftSaberRun = g.RightSaberRun = 0;
        selfStartAcknowledge();
        break;
    }
    case weapon::Epee:
        g.LV = !s.LS && s.LLA && !s.LRA && !s.LRC;
        g.RV = !s.RS && !s.RLA && !s.RLC && s.RRA;
        setContactMarks(s.LS && s.LLA, s.LRC && s.LLA, s.RS && s.RRA, s.RLC && s.RRA);
        g.LeftFoilRun = g.RightFoilRun = g.LeftSaberRun = g.RightSaberRun = 0;
        g.LeftInGap = g.RightInGap = false;
        selfStartAcknowledge();
        break;
    case weapon::Sabre:
        g.LV = s.LRA;
        g.RV = s.RLA;
        selfStartAcknowledge();
        whipOverWindow(previousBladeContact);
        count(g.LeftBladeOpenRun, !s.LLC);
        count(g.RightBladeOpenRun, !s.RRC);
        g.LeftFoilRun = g.RightFoilRun = g.LeftEpeeRun = g.RightEpeeRun = 0;
        g.LeftInGap = g.RightInGap = false;
        break;
    default:
        break;
    }

    if (Modes.AutoWeapon) detectWeapon();

    count(g.LeftBlockRun, leftBlocking);
    count(g.RightBlockRun, rightBlocking);
    count(g.RightBellRun, g.RightOnLeftGuard && !s.RRC && !s.LS);
    count(g.LeftBellRun, g.LeftOnRightGuard && !s.LLC && !s.RS);
    CheckHeldContacts(g.LeftBlockRun, g.RightBlockRun, g.RightBellRun, g.LeftBellRun);

    tapGestures();
    selfStartFollowUps();

    switch (Bout.Weapon) {
    case weapon::Sabre:
        count(g.LeftSaberRun, g.LV);
        if (!g.LV) g.LeftHoldDone = false;
        count(g.RightSaberRun, g.RV);
        if (!g.RV) g.RightHoldDone = false;
        holdGestures();
        RegisterTouches(Bout.Weapon, g.LeftSaberRun, g.RightSaberRun, g.LeftBladeOpenRun, g.RightBladeOpenRun);
        break;
    case weapon::Epee: {
        epeeRun(0, g.LV, g.LeftEpeeRun, g.LeftHoldDone);
        epeeRun(1, g.RV, g.RightEpeeRun, g.RightHoldDone);
        holdGestures();
        RegisterTouches(Bout.Weapon, g.LeftEpeeRun, g.RightEpeeRun, 0, 0);
        break;
    }
    case weapon::Foil:
        if (g.LeftActive) {
            ++g.LeftFoilRun;
        } else {
            foilShortContact(0, g.LeftFoilRun, g.LeftBalance);
            if (!g.LeftInGap) g.LeftFoilRun = 0;
            g.LeftHoldDone = false;
        }
        if (g.RightActive) {
            ++g.RightFoilRun;
        } else {
            foilShortContact(1, g.RightFoilRun, g.RightBalance);
            if (!g.RightInGap) g.RightFoilRun = 0;
            g.RightHoldDone = false;
        }
        holdGestures();
        RegisterTouches(Bout.Weapon, g.LeftFoilRun, g.RightFoilRun, g.LeftBalance, g.RightBalance);
        // A side whose light is on starts its run state afresh at the next sample.
        if (Lights.LeftValidLit || Lights.LeftOffTargetLit) {
            g.LeftBalance = 0;
            g.LeftActive = false;
            g.LeftGapLen = 0;
            g.LeftInGap = false;
        }
        if (Lights.RightValidLit || Lights.RightOffTargetLit) {
            g.RightBalance = 0;
            g.RightActive = false;
            g.RightGapLen = 0;
            g.RightInGap = false;
        }
        break;
    default:
        break;
    }
}

// One side's epee run. A contact that ends too short to light shows its length on the side's
// indicator.
void QorMain::epeeRun(int side, bool valid, int32_t& run, bool& holdDone) {
    if (valid) {
        ++run;
        return;
    }
    const int index = side == 0 ? 1 : 2;
    if (run >= kShortContactMin && run < 2 * Params.EpeeHitDur && !Timers.FlickTimers[size_t(index)].Armed)
        ShowFlickIndicator(index, run / 2, side == 0 ? kLeftColour : kRightColour);
    run = 0;
    holdDone = false;
}

// One side's foil run. A break in the contact of up to 10 samples is bridged: when the contact
// resumes, the gap counts as contact. A gap that reaches 12 samples ends the run. A gap of exactly
// 11 ends neither: the run goes on from its old length without the gap.
void QorMain::foilRunUpdate(bool hit, bool& active, bool& inGap, int32_t& gapLen, int32_t& balance, int32_t& run) {
    if (hit && !active && !inGap) {
        active = true;
        balance = 0;
    }
    if ((active && !hit) || inGap) {
        inGap = true;
    } else {
        inGap = false;
        gapLen = 0;
    }
    if (inGap) ++gapLen;
    if (gapLen > 11) {
        active = false;
        inGap = false;
        gapLen = 0;
    }
    if (!hit) {
        active = false;
    } else {
        active = true;
        if (inGap) {
            run += gapLen - 1;
            inGap = false;
            gapLen = 0;
        }
    }
}

// A foil contact that ended (or is in a gap) too short to light shows its length, white when its
// off-target samples outweighed the valid ones, in the side's colour when the valid ones did.
void QorMain::foilShortContact(int side, int32_t run, int32_t balance) {
    const int index = side == 0 ? 1 : 2;
    if (run < kShortContactMin || run >= 2 * Params.FoilHitDur || Timers.FlickTimers[size_t(index)].Armed) return;
    if (balance < -1)
        ShowFlickIndicator(index, run / 2, colour::White);
    else if (balance > 1)
        ShowFlickIndicator(index, run / 2, side == 0 ? kLeftColour : kRightColour);
}

// The sabre whip-over window: a touch that arrives a little after the blades met is a whip-over,
// unless the blade contact broke often enough inside the window.
void QorMain::whipOverWindow(bool previousBladeContact) {
    SignalState& g = Touch.Signal;
    g.PrevBladeContact = previousBladeContact;
    const bool contact = g.LeftOnRightGuard && g.RightOnLeftGuard;
    if (contact && !g.WhipWindowOpen) {
        Touch.BladeContactStart = int32_t(TimeBase.SampleClock);
        g.WhipWindowOpen = true;
        g.ContactBreaks = 0;
    }
    if (!g.WhipWindowOpen) {
        Touch.WhipOverBlocked = false;
        return;
    }
    if (!contact && g.PrevBladeContact) ++g.ContactBreaks;
    const int32_t now = int32_t(TimeBase.SampleClock);
    const int32_t from = Touch.BladeContactStart + 2 * Params.SaberWhipOverFrom;
    const int32_t till = Touch.BladeContactStart + 2 * Params.SaberWhipOverTill;
    Touch.WhipOverBlocked = now > from && now < till && g.ContactBreaks < 10;
    if (now > till) g.WhipWindowOpen = false;
}

int QorMain::LightStateWord() const {
    return (Lights.LeftValidLit ? 1 : 0) + (Lights.LeftOffTargetLit || Lights.LeftFaultLit ? 2 : 0) +
           (Lights.RightOffTargetLit || Lights.RightFaultLit ? 4 : 0) + (Lights.RightValidLit ? 8 : 0) +
           (Lights.LeftBlockingLit ? 16 : 0) + (Lights.RightBlockingLit ? 32 : 0);
}

void QorMain::endOfBatch() {
    SignalState& g = Touch.Signal;
    const int word = LightStateWord();
    if (word != Touch.RepeaterLightState) roles_.devices->UpdateRepeater();
    Touch.RepeaterLightState = word;
    if (word != g.LastLightBits) roles_.videoReplay->SendReplayMessage(replay::Lights);
    g.LastLightBits = word;

    // A light halts a running clock (only while the scoreboard is active; otherwise the clock runs
    // on until a batch ends with the scoreboard active).
    if (!Clock.ClockHalted && Lights.AnyLightLit) {
        roles_.clock->StartStopClock();
        Clock.RemainingAtLastTouch = Clock.RemainingMs;
        board(ctl::shpNonCombat).setWidth(0);
    }

    for (int32_t* run : {&g.LeftFoilRun, &g.RightFoilRun, &g.LeftBlockRun, &g.RightBlockRun, &g.RightBellRun,
                         &g.LeftBellRun, &g.LeftEpeeRun, &g.RightEpeeRun, &g.LeftSaberRun, &g.RightSaberRun,
                         &g.LeftBladeOpenRun, &g.RightBladeOpenRun}) {
        if (*run > kRunLimit) *run = 0;
    }
}

void QorMain::setContactMarks(bool leftStrip, bool leftBell, bool rightStrip, bool rightBell) {
    if (marksForm_ != Windows.ScoreboardForm) {
        marksForm_ = Windows.ScoreboardForm;
        if (!Windows.ScoreboardForm) return;
        marks_ = {&board(ctl::shpLtStrip), &board(ctl::shpLtBell), &board(ctl::shpRtStrip), &board(ctl::shpRtBell)};
    }
    if (!marksForm_) return;
    marks_[0]->setVisible(leftStrip);
    marks_[1]->setVisible(leftBell);
    marks_[2]->setVisible(rightStrip);
    marks_[3]->setVisible(rightBell);
}

}  // namespace qor
