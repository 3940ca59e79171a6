// The about box frmAbout: what the product is, or with Shift held what the program loaded and how
// the link to the scoring box is doing, and the password-guarded "Reset All Defaults". Closing it
// acknowledges the box-state colour of the scoreboard's about button.
#pragma once

#include "engine/dialogs/DialogWindow.h"
#include "engine/box/BoxReader.h"
#include "screens/ScreenProfile.h"

#include <QString>

namespace qor {

// What the program loaded at start-up, for the diagnostics text.
struct LoadFacts {
    bool soundsFileFound = false;
    QString soundsPath;
    bool defaultsFound = false;
    QString dataPath;
    bool srCodesLoaded = false;
    bool rrCodesLoaded = false;
    int osMajorVersion = 0;
};

// What the about box needs of the program.
struct AboutHost {
    virtual ~AboutHost() = default;
    virtual bool clockHalted() = 0;
    virtual bool replayActive() = 0;
    virtual void deactivateScoreboard() = 0;  // ScoreboardActive cleared
    virtual void setAboutOpen(bool open) = 0;
    virtual dialogs::Placement placement() = 0;
    virtual void workAreaTwips(int& left, int& top, int& width, int& height) = 0;
    virtual int twipsPerPixelX() = 0;
    virtual int twipsPerPixelY() = 0;
    virtual bool shiftDown() = 0;
    virtual void setAboutButtonColour(int bgr) = 0;  // the scoreboard's cmdAbout
    virtual void startFocusReturn() = 0;             // tmrMainApp
    virtual void flushKeyStates() = 0;
    virtual void parkFocus() = 0;
    virtual void restoreFactoryDefaults() = 0;
    // The reset password in force (a setting).
    virtual QString resetPassword() = 0;
    // Asks for the password in a modal input box that masks what is typed; empty when cancelled.
    virtual QString askPassword(const QString& title, const QString& prompt) = 0;
    virtual LoadFacts loadFacts() = 0;
    virtual QString releaseLabel() = 0;
    // The dialog's default button has just taken the focus: the program may put the pointer on it.
    virtual void pointerOnDefault(ui::Control& /*button*/) {}
};

// The reset password's default, and the settings file in the data folder that may replace it
// (one quoted text).
inline constexpr const char* kDefaultResetPassword = "PURGEALL";
inline constexpr const char* kResetPasswordFile = "password.qor";
// The password in force: the file's text when it holds one that is not empty, else the default.
QString readResetPassword(const QString& dataPath);
// A modal input box with the typed characters masked.
QString askPasswordBox(const QString& title, const QString& prompt);

class AboutBox : public dialogs::Dialog {
public:
    // Loads the about box hidden; its about text is the profile's.
    AboutBox(AboutHost& host, BoxState& box, int twipsPerPixel, AboutProfile profile = {});

    // The scoreboard's about button: only while the clock is halted and replay is not running.
    void ShowAboutStats();
    // A new average poll period (in the box reader's unit) with the label's back colour.
    void showAveragePollTime(int32_t average, int backColour);

    // The handlers.
    void done();
    void resetAllDefaults();
    void clickLostFrames();
    void clickNAKs();

    const QString& aboutText() const { return aboutText_; }
    QString diagnosticsText();

private:
    void activate();
    void showTitle();

    AboutHost& host_;
    BoxState& box_;
    AboutProfile profile_;
    QString aboutText_;
};

}  // namespace qor
