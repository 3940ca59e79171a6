// The program object of qor2: on the frame and state every program shares (ProgramCore), the
// scoring engine of foil, epee and sabre (sample analysis, touches, lights, timers, timing
// parameters) and its start state.
//
// One object per program run; tests build a fresh one for every case. The subsystems above the
// engine are handed the parts of this state they use (never the whole object) and reach each
// other, and the engine, through the roles of Roles.h; the program object wires them.
#pragma once

#include "engine/DefaultsFile.h"
#include "engine/ProgramCore.h"
#include "platform/Forms.h"
#include "platform/Platform.h"

#include <QPixmap>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qor {

class QorMain : public ProgramCore, public defaults::DefaultsFileOps {
public:
    // The roles are the program object's table; it fills them before Main.
    QorMain(platform::Platform& platform, const Roles& roles);

    void InitializeMachine() override;

    // ---- light reset, lights, touches --------------------------------------------------------
    void ResetLights() override;
    void AnalyseSamples() override;
    // The wrap of the sample clock once it is past 1,999,999,999: back by 2,000,000,000, and every
    // stamp taken on it back by as much. Both the sample analysis and advanceSampleClock use it.
    void wrapSampleClock() override;

    // ---- timing parameters and defaults file -------------------------------------------------
    // The savers, the writer and the read of "defaults.qor" are the shared ones (DefaultsFileOps).
    void ResetToFIETiming() override;
    void ApplyTimingParameters() override;
    void CheckTimingStandard() override;
    // Sets the scoreboard window's caption from the product, release, rules and strip texts.
    void setWindowCaption();

    // ==== qor2's own state, in named parts ===================================================
    GesturesState Gestures;
    TouchState Touch;

    // Clears the touch-timing state of the touch registration.
    void resetTouchTiming();

    // ==== sample analysis, touch registration, flick indicators, blocking lamps =================
    // Turns one contact run per fencer into lights; called once per sample by AnalyseSamples.
    void RegisterTouches(int weapon, int32_t leftRun, int32_t rightRun, int32_t leftExtra, int32_t rightExtra);
    // Lights the blocking lamps from the held-contact runs, then runs the held-contact gestures.
    void CheckHeldContacts(int32_t leftBlockRun, int32_t rightBlockRun, int32_t rightBellRun, int32_t leftBellRun);
    // The light-state word that the repeaters and the video-replay link follow.
    int LightStateWord() const;

private:
    void analyseSample(uint8_t left, uint8_t right, bool previousBladeContact);
    void foilRunUpdate(bool hit, bool& active, bool& inGap, int32_t& gapLen, int32_t& balance, int32_t& run);
    void whipOverWindow(bool previousBladeContact);
    void foilShortContact(int side, int32_t run, int32_t balance);
    void epeeRun(int side, bool valid, int32_t& run, bool& holdDone);
    // Every light picture shows its "off" picture.
    void endOfBatch();
    void setContactMarks(bool leftStrip, bool leftBell, bool rightStrip, bool rightBell);
    void registerSide(int side, int weapon, int32_t run, int32_t extra, bool anyLightLit);
    void firstLight(int side, int weapon, bool offTarget);
    void secondLight(int side, int weapon, bool offTarget, int32_t extra);
    void setTouchLight(int side, bool offTarget);
    void playHit(int side, int weapon, bool secondLight);
    void bladeContactFaults(int32_t leftExtra, int32_t rightExtra);
    bool dialogTicked(ui::Form* form, std::string_view name);

    // Steps of automatic weapon detection and self-start that the analysis calls per sample.
    void selfStartCrossedBlades();  // arming by crossed blades
    void selfStartAcknowledge();    // arming by an acknowledging touch, after the weapon's decoding
    void detectWeapon();            // automatic weapon switching, while AutoWeapon is set
    // Held-contact latches, before the blocking lamps; held-contact score gestures after them.
    void resetGestureLatches(int32_t leftBlockRun, int32_t rightBlockRun, int32_t rightBellRun, int32_t leftBellRun);
    void heldContactGestures(int32_t leftBlockRun, int32_t rightBlockRun, int32_t rightBellRun, int32_t leftBellRun);
    void tapGestures();             // tap gestures
    void selfStartFollowUps();      // what an armed restart does to open dialogs
    void holdGestures();            // held valid contact, before the registration

    // The four contact marks, reached once per scoreboard (they are written on every sample).
    ui::Form* marksForm_ = nullptr;
    std::array<ui::Control*, 4> marks_{};

    // ---- automatic weapon detection and self-start (helpers of the steps above) --------------
    // Arms the automatic restart: blue clock digits and the start sequence, `extraMs` longer
    // than the least.
    void armSelfStart(int32_t extraMs);
    // The "Ready" delay and the length of the start sequence: the reset delay, then Enter a
    // random 0 to 2 s plus `extraMs` after it.
    void setStartSequenceTimes(int32_t extraMs);
    // One side's tap: counts it, takes a point back at the second and runs Reset All at the third.
    void countTap(int side, int32_t now);
    // What an armed restart does to an open rest dialog and to an open priority choice.
    void cancelRestForRestart();
    void drawPriorityForRestart();

private:
    // The items, groups and form of "defaults.qor".
    static const defaults::FileLayout& defaultsFileLayout();
    // Registers the engine's timers with their actions, and the stamps the daily rebase moves.
    void registerTimers();
};

}  // namespace qor
