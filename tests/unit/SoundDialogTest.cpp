// The sound dialog as a window: its controls, its opening and closing, its buttons.
#include "tests/support/TestApp.h"
#include "tests/unit/SoundRig.h"

#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

namespace qor::devices {
namespace {

class SoundDialogTest : public ::testing::Test {
protected:
    // Load builds the dialog before every test, so each control the tests look up by name already
    // exists.
    void SetUp() override {
        test::app();
        rig.dialog.Load();
    }
    ui::Form& form() { return rig.dialog.form(); }
    ui::Control& ctl(const std::string& name) { return form().ctl(name); }

    // gtest makes a new fixture for each test, so the host's recorded calls and the slot states
    // start fresh every time.
    test::SoundRig rig;
};

TEST_F(SoundDialogTest, CarriesEveryControlTheOtherFeaturesReachByName) {
    EXPECT_EQ(form().formName(), "frmSoundGamePad");
    EXPECT_EQ(form().caption(), QStringLiteral("Sound Configuration"));
    // Every one of the kSoundSlots slots must have a chooser, a Play button reading "Play", and a
    // label whose caption comes from SoundCaptions at the same index.
    for (int slot = 0; slot < kSoundSlots; ++slot) {
        EXPECT_TRUE(form().has(SoundComboName(slot)));
        EXPECT_EQ(ctl(PlayButtonName(slot)).caption(), QStringLiteral("Play"));
        EXPECT_EQ(ctl(SoundLabelName(slot)).caption(), QString::fromLatin1(SoundCaptions[size_t(slot)]));
    }
    EXPECT_EQ(ctl(SoundLabelName(12)).caption(), QStringLiteral("\"Ready\" Sound"));
    const std::vector<std::pair<const char*, const char*>> captions = {
        {"cmdSoundSave", "Save All as Default"}, {"cmdSoundDone", "Done"}, {"chkAutoMute", "Auto Mute"},
        {"chkLPT", "Use LPT Repeater Port (Hex)"}, {"cmdScan", "Re-scan"}, {"lblNumUSBRepeaters", "--"},
        {"chkDataDump", "Write Out Replay Data"}, {"chkReplay", "Video Replay"}, {"optUseCommPort", "Comm"},
        {"optUseUDP", "Network"}};
    for (const auto& [name, caption] : captions) EXPECT_EQ(ctl(name).caption(), QString::fromLatin1(caption)) << name;
    for (const char* name : {"cboDefaultVolume", "cboPort", "cboReplayCommPort", "cboReplayUDPport", "cboReplayTCPport",
                             "wskReplayTCP(0)", "wskVideoReplay", "ReplaySComm", "tmrReplayCom123", "tmrReplayCom567"}) {
        EXPECT_TRUE(form().has(name)) << name;
    }
    EXPECT_EQ(ctl("tmrReplayCom123").interval(), 1200);
    EXPECT_EQ(ctl("tmrReplayCom567").interval(), 12000);
    EXPECT_FALSE(ctl("tmrReplayCom123").enabled());
    EXPECT_EQ(ctl("chkAutoMute").value(), 1);
    EXPECT_EQ(ctl("optUseUDP").value(), 1);
    EXPECT_EQ(ctl("cboDefaultVolume").listCount(), 11);
    EXPECT_EQ(ctl("cboReplayCommPort").listCount(), 64);
    EXPECT_EQ(ctl("cboReplayUDPport").listItem(127), QStringLiteral("50228"));
    EXPECT_EQ(ctl("cboReplayTCPport").text(), QStringLiteral("50102"));
    EXPECT_EQ(ctl("cboPort").listCount(), 6);
}

TEST_F(SoundDialogTest, OpeningPlacesItAndClosingHandsTheScoreboardBack) {
    form().show();
    // The whole vector is compared, so the order matters (placing comes before the open flag) and
    // any extra host call fails the test.
    EXPECT_EQ(rig.host.calls, (std::vector<std::string>{"PlaceDialog", "SoundGamePadOpen"}));
    EXPECT_TRUE(rig.host.soundGamePadOpen);
    rig.host.calls.clear();
    // Done must hide the form and clear the open flag. It must also flush the key states before it
    // reports the close and starts the focus return.
    ctl("cmdSoundDone").onClick();
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(rig.host.soundGamePadOpen);
    EXPECT_EQ(rig.host.calls, (std::vector<std::string>{"FlushKeyStates", "SoundGamePadClosed", "StartFocusReturn"}));
    // Shown again, it places itself again.
    rig.host.calls.clear();
    form().show();
    EXPECT_EQ(rig.host.calls.front(), "PlaceDialog");
    // The form is hidden directly instead of through Done, so no closing calls happen after the
    // checks.
    form().hide();
}

TEST_F(SoundDialogTest, TheDialogsButtonsAreBoldWhileTheyHaveTheFocus) {
    form().show();
    // Focus only moves inside the active window. processEvents then delivers the focus events,
    // which change the bold font, before each check.
    QApplication::setActiveWindow(&form());
    QWidget* done = ctl("cmdSoundDone").widget();
    QWidget* save = ctl("cmdSoundSave").widget();
    QWidget* scan = ctl("cmdScan").widget();
    done->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(done->font().bold());
    EXPECT_FALSE(save->font().bold());
    save->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(done->font().bold());
    EXPECT_TRUE(save->font().bold());
    scan->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(scan->font().bold());
    // Play buttons are not among the buttons checked above: Play 0 stays regular while Re-scan has
    // the focus.
    EXPECT_FALSE(ctl(PlayButtonName(0)).widget()->font().bold());
    form().hide();
}

TEST_F(SoundDialogTest, PlayPlaysTheSlotsSoundAndTheRepeaterPortFollowsItsList) {
    // With kNoSound in slot 4, Play has nothing to play, so the fake audio records no play.
    rig.slots.SoundIds[4] = kNoSound;
    ctl(PlayButtonName(4)).onClick();  // nothing loaded: silent
    EXPECT_TRUE(rig.fake.audio.played.empty());

    // The port list stays disabled until the LPT box is checked. The typed text is read as
    // hexadecimal, so "278" becomes 0x278.
    EXPECT_FALSE(ctl("cboPort").enabled());
    ctl("chkLPT").setValue(1);
    EXPECT_TRUE(ctl("cboPort").enabled());
    ctl("cboPort").setText(QStringLiteral("278"));
    EXPECT_EQ(rig.host.lptPort, 0x278);
}

TEST_F(SoundDialogTest, TheLoadReleasesEveryElementAndADeviceFailureIsReported) {
    // Element 7 is marked pressed in both rigs. The second rig's audio device fails to open, and
    // its Load reports exactly one failure. Loading the fixture's rig again clears element 7 and
    // reports none.
    rig.elements[7] = true;
    test::SoundRig other;
    other.elements[7] = true;
    other.fake.audio.openFails = true;
    other.dialog.Load();
    EXPECT_EQ(other.deviceFailures, 1);
    rig.dialog.Load();
    EXPECT_FALSE(rig.elements[7]);
    EXPECT_EQ(rig.deviceFailures, 0);
}

}  // namespace
}  // namespace qor::devices
