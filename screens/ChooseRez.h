// The layout chooser ChooseRez: an invisible window whose load step does the whole display set-up
// at start-up, in this order: the splash on the black backdrop, four dialogs loaded hidden, the
// shared pictures published, the screen measured, the manual dialog while Shift is held, the
// stored choice read, and one scoreboard layout with its replay bar picked and shown.
//
// It stays loaded for the whole run: it holds the picture holders, the splash timers and the
// network keep-alive timer tmrLastRepeater (whose handler the links set).
#pragma once

#include "engine/Parts.h"
#include "screens/Display.h"
#include "screens/LayoutChoice.h"
#include "screens/ManualRez.h"
#include "screens/Splash.h"
#include "screens/layouts/Derive.h"

#include "platform/Forms.h"
#include "platform/Platform.h"

#include <memory>
#include <optional>

namespace qor {

// What the chooser's load step needs of the program.
struct ChooserHost {
    virtual ~ChooserHost() = default;
    // Step 3, in this order.
    virtual void loadSoundDialog() = 0;
    virtual void loadTimingDialog() = 0;
    virtual void loadPriorityDialog() = 0;
    virtual void loadAboutBox() = 0;
    // Step 10: loads and shows the chosen layout as `shown` describes it (the layout's data,
    // scaled up on a screen larger than any layout), with the replay bar that goes with it,
    // scaled alike.
    virtual void showLayout(const layouts::LayoutDef& shown, const layouts::LayoutDef& replayBar) = 0;
    // A terminate signal has come (logout, shutdown, Ctrl+C).
    virtual bool terminateRequested() { return false; }
};

class ChooseRez {
public:
    ChooseRez(ChooserHost& host, Display& display, platform::Keyboard& keyboard, platform::Pump& pump,
              ScreenState& screen, PicturesState& pictures, QString storedChoicePath = choice::kRezDefaultFile);
    ~ChooseRez();

    // The splash timers run on the program's window timers (which tests drive by the fake clock)
    // instead of the window's own.
    void useTimers(platform::Timers& timers);

    // The layouts to choose from (qor2's unless set before the load step).
    void setCatalog(const choice::LayoutCatalog& catalog) { catalog_ = catalog; }
    // The start-up loads the manual dialog hidden before the chooser runs.
    void loadManualDialog();
    // The load step.
    void load();

    ui::Form& form() { return *form_; }
    Splash& splash() { return *splash_; }
    ManualRez* manualDialog() { return manual_.get(); }

    // GetWorkAreaTwips: the desktop work area in twips (all zeros when unknown).
    void GetWorkAreaTwips(int& left, int& top, int& width, int& height);

    // The splash's shrinking, driven by the first initialisation: the backdrop shown and the two
    // splash timers started; running until the 3 s timer stops; then the images hidden.
    void startSplash();
    bool splashRunning();
    void endSplash();

    // The choice, after the load step.
    choice::ChooserState state;
    const layouts::LayoutDef* chosenLayout() const { return chosen_; }
    const layouts::LayoutDef* replayBar() const { return replayBar_; }
    // The factor by which the chosen layout is shown larger than designed (1 but on a screen
    // larger than any layout).
    double scale() const { return scale_; }
    // The layout's data as shown, and its replay bar's.
    const layouts::LayoutDef* shownLayout() const { return shown_ ? &shown_->def() : nullptr; }
    const layouts::LayoutDef* shownReplayBar() const { return shownBar_ ? &shownBar_->def() : nullptr; }

private:
    void publishPictures();
    void measureScreen();
    void waitForManualChoice();
    void splashStep();
    bool splashTimerOn();
    void stopSplashTimer();
    void stopAnimation();

    ChooserHost& host_;
    Display& display_;
    platform::Keyboard& keyboard_;
    platform::Pump& pump_;
    ScreenState& screen_;
    PicturesState& pictures_;
    QString storedChoicePath_;
    choice::LayoutCatalog catalog_;
    std::unique_ptr<ui::Form> form_;
    std::unique_ptr<Splash> splash_;
    std::unique_ptr<ManualRez> manual_;
    const layouts::LayoutDef* chosen_ = nullptr;
    const layouts::LayoutDef* replayBar_ = nullptr;
    double scale_ = 1.0;
    std::optional<layouts::OwnedLayout> shown_, shownBar_;
    std::unique_ptr<platform::Timer> aniTimer_, splashTimer_;
};

}  // namespace qor
