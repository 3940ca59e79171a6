// Screens and dialogs: the layout chooser with the splash and backdrop, the scoreboard window, the
// about box and diagnostics view, the help pages, the confirm dialog and the quit's icon window.
#pragma once

#include "screens/About.h"
#include "screens/ChooseRez.h"
#include "screens/Confirm.h"
#include "screens/Diagnostics.h"
#include "screens/Display.h"
#include "screens/Help.h"
#include "screens/QuitIcon.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenProfile.h"
#include "screens/Scoreboard.h"

#include <functional>
#include <memory>

namespace qor {

class Screens : public ScreenOps,
                public SplashOps,
                public AboutOps,
                public HelpOps,
                public ConfirmOps,
                private ChooserHost,
                private AboutHost,
                private HelpHost,
                private ConfirmHost {
public:
    explicit Screens(const ScreenParts& parts);
    ~Screens() override;

    // Before the start-up: the screen the layout is chosen for (the primary screen by default),
    // and where the stored choice lives ("RezDefault.qor" in the working directory by default).
    void setDisplay(Display& display) { display_ = &display; }
    void setStoredChoicePath(const QString& path) { storedChoicePath_ = path; }
    // The layouts the program chooses from (qor2's by default), and what a program puts on its
    // scoreboard once it is built (Tarko2: the pictures of its games).
    void setLayoutCatalog(const choice::LayoutCatalog& catalog) { catalog_ = catalog; }
    std::function<void(ui::Form& board)> boardBuilt;
    // Where the program's scoreboard handlers differ from qor2's.
    void setBoardRules(const BoardRules& rules) { boardRules_ = rules; }
    // The program's about box, confirm dialog and help pages (qor2's by default); before the
    // start-up.
    void setProfile(const ScreenProfile& profile) { profile_ = profile; }
    // Asks for the factory-reset password; a masked modal input box by default.
    std::function<QString(const QString& title, const QString& prompt)> passwordPrompt = askPasswordBox;

    // ScreenOps
    void chooseLayout() override;
    void ParkFocus() override;
    void GetWorkAreaTwips(int& left, int& top, int& width, int& height) override;
    void screenSize(int& width, int& height) override;
    void showQuitIcon() override;
    void unloadWindows() override;
    const layouts::LayoutDef* replayBarLayout() override;
    void placeDialog(ui::Form& dialog, std::string_view focusControl) override;
    // SplashOps
    void startSplash() override;
    bool splashRunning() override;
    void endSplash() override;
    // AboutOps
    void ShowAboutStats() override;
    void showAveragePollTime(int32_t average, int backColour) override;
    bool diagnosticsVisible() override;
    void showDiagnosticSample(uint8_t left, uint8_t right) override;
    void RaiseDiagnosticLabels() override;
    void toggleDiagnostics() override;
    // HelpOps
    void ToggleHelp(int page) override;
    // ConfirmOps
    void showConfirm(int confirmType) override;

    // The windows, for tests and the bout driver; nullptr until they are loaded.
    Scoreboard* scoreboard() { return scoreboard_.get(); }
    ChooseRez* chooser() { return chooser_.get(); }
    AboutBox* aboutBox() { return about_.get(); }
    DiagnosticsView* diagnostics() { return diagnostics_.get(); }
    HelpPages* helpPages() { return help_.get(); }
    ConfirmDialog* confirmDialog() { return confirm_.get(); }
    QuitIcon* quitIcon() { return quitIcon_.get(); }

private:
    // ChooserHost
    void loadSoundDialog() override;
    void loadTimingDialog() override;
    void loadPriorityDialog() override;
    void loadAboutBox() override;
    void showLayout(const layouts::LayoutDef& shown, const layouts::LayoutDef& replayBar) override;
    bool terminateRequested() override { return m_.Program.TerminateSignals > 0; }
    // AboutHost, HelpHost, ConfirmHost
    bool clockHalted() override;
    bool replayActive() override;
    void deactivateScoreboard() override;
    void setAboutOpen(bool open) override;
    dialogs::Placement placement() override;
    void workAreaTwips(int& left, int& top, int& width, int& height) override;
    int twipsPerPixelX() override;
    int twipsPerPixelY() override;
    bool shiftDown() override;
    void setAboutButtonColour(int bgr) override;
    void startFocusReturn() override;
    void flushKeyStates() override;
    void parkFocus() override;
    void restoreFactoryDefaults() override;
    QString resetPassword() override;
    QString askPassword(const QString& title, const QString& prompt) override;
    LoadFacts loadFacts() override;
    QString releaseLabel() override;
    bool helpOpen() override;
    void setHelpOpen(bool open) override;
    int confirmType() override;
    void setConfirmOpen(bool open) override;
    void quitProgram() override;
    void saveStatusFile() override;
    void updateInputEnabled() override;
    void pointerOnDefault(ui::Control& button) override;

    QRect screenRect();
    // The factor by which the scoreboard is shown larger than designed (1 before it is loaded).
    double boardScale();

    ScreenParts m_;
    QtDisplay qtDisplay_;
    Display* display_ = &qtDisplay_;
    QString storedChoicePath_ = QString::fromLatin1(choice::kRezDefaultFile);
    choice::LayoutCatalog catalog_;
    BoardRules boardRules_;
    ScreenProfile profile_;
    std::unique_ptr<ChooseRez> chooser_;
    std::unique_ptr<Scoreboard> scoreboard_;
    const layouts::LayoutDef* replayBar_ = nullptr;
    std::unique_ptr<AboutBox> about_;
    std::unique_ptr<DiagnosticsView> diagnostics_;
    std::unique_ptr<HelpPages> help_;
    std::unique_ptr<ConfirmDialog> confirm_;
    std::unique_ptr<QuitIcon> quitIcon_;
};

}  // namespace qor
