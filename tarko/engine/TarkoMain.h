// The program object of Tarko2: on the frame and state every program shares (ProgramCore), the
// scoring engine of the three games "Tarko!", "Zelvan" and "Morvex": its start state, the sample
// analysis and held contacts, the touch rules with their twelve one-shot timers and the light
// reset, the clock step with the time expiry, and the parameters of the games with their
// defaults file.
#pragma once

#include "engine/DefaultsFile.h"
#include "engine/ProgramCore.h"
#include "tarko/engine/TarkoParts.h"

#include <QString>

#include <cstdint>
#include <string_view>

namespace qor::tarko {

class TarkoMain : public ProgramCore, public defaults::DefaultsFileOps {
public:
    // The roles are the program object's table; it fills them before Main.
    TarkoMain(platform::Platform& platform, const Roles& roles);

    // ---- start state -------------------------------------------------------------------------
    void InitializeMachine() override;

    // ---- sample analysis and held contacts ---------------------------------------------------
    void AnalyseSamples() override;
    void CheckHeldContacts(int32_t leftBlockingRun, int32_t rightBlockingRun, int32_t rightTipOnGuardRun,
                           int32_t leftTipOnGuardRun);
    void wrapSampleClock() override;

    // ---- touch rules, timers, light reset ----------------------------------------------------
    void RegisterTouches(int gameCode, int32_t run1, int32_t run2, int32_t run3, int32_t run4);
    void ResetLights() override;

    // ---- clock step and time expiry ----------------------------------------------------------
    void ClockTick();
    bool SetTimeExpired(int32_t remainingMs);

    // ---- parameters and defaults file --------------------------------------------------------
    // The savers, the writer and the read of "defaults.tkz" (all or nothing) are the shared ones
    // (DefaultsFileOps).
    void ResetToFIETiming() override;
    void ApplyTimingParameters() override;
    void CheckTimingStandard() override;
    // The scoreboard window's caption: the program, its release and the rules the timing keeps.
    void setWindowCaption();

    // ==== Tarko2's own state ================================================================
    GameParams Games;
    TouchState Touch;
    GameChoiceState Choice;

private:
    // The items, groups and form of "defaults.tkz".
    static const defaults::FileLayout& defaultsFileLayout();
    // The settings dialog's lists, filled anew, and its built-in start-up values.
    void fillSettingsLists();
    void setBuiltInStartUpValues();
    // Registers the twelve one-shot timers with their actions, in their service order.
    void registerTimers();
    // Arms the automatic start with a base delay (crossed blades 1000 ms, the lamé gesture 1500).
    void armAutomaticStart(int32_t baseMs);
    // Lights a fencer's touch light (0 left, 1 right) and records the event.
    void lightTouch(int side);
    // The foil games' and Morvex's touch rules for one fencer.
    void foilTouch(int side, int32_t run);
    void offTargetHit(int side, int32_t run);
    void morvexTouch(int side, int32_t run);
    bool ticked(ui::Form* form, std::string_view name);
};

}  // namespace qor::tarko
