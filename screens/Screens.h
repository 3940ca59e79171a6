// Screens and dialogs: the layout chooser, the scoreboard window, and the screens' dialogs.
#pragma once

#include "screens/ScreenParts.h"
#include "screens/Scoreboard.h"

#include <memory>
#include <string>
#include <vector>

namespace qor {

// The screens play the role of the layout choice and the scoreboard window; until the splash,
// the about box, the help pages and the confirm dialog take their roles over, it records their
// calls.
class Screens : public ScreenOps, public SplashOps, public AboutOps, public HelpOps, public ConfirmOps {
public:
    explicit Screens(const ScreenParts& parts);
    ~Screens() override;

    void chooseLayout() override;
    void ParkFocus() override;
    void startSplash() override;
    bool splashRunning() override;
    void endSplash() override;
    void GetWorkAreaTwips(int& left, int& top, int& width, int& height) override;

    void ShowAboutStats() override;
    void showAveragePollTime(int32_t average, int backColour) override;
    bool diagnosticsVisible() override;
    void showDiagnosticSample(uint8_t left, uint8_t right) override;
    void RaiseDiagnosticLabels() override;
    void toggleDiagnostics() override;
    void ToggleHelp(int page) override;
    void showConfirm(int confirmType) override;
    void showQuitIcon() override;
    void unloadWindows() override;

    Scoreboard* scoreboard() { return scoreboard_.get(); }
    // Operations of this subsystem that are still to be built, in the order they were called.
    std::vector<std::string> pendingCalls;
    // The latest average poll period handed to the about box, until the about box is built.
    int32_t aboutAverage = 0;
    int aboutAverageColour = 0;

private:
    ScreenParts m_;
    std::unique_ptr<Scoreboard> scoreboard_;
    std::unique_ptr<ui::Form> quitIcon_;
};

}  // namespace qor
