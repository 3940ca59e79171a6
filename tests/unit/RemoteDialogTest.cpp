// The remote dialog and "remote.qor": the file read item by item and written exactly as listed,
// the pairing window, the network-remote permission and the dialog's opening and closing.
#include "devices/RemoteDialog.h"
#include "devices/RemoteFrames.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qor::test {
namespace {

using devices::RemoteSettings;

// Stands in for the dialog's host, turning each callback into a flag or a counter that the tests
// can read.
struct DialogHost : devices::RemoteDialogHost {
    void placeDialog(ui::Form& dialog, std::string_view focus) override {
        placed = true;
        dialog.show();
        dialog.ctl(focus).setFocus();
    }
    void setRemoteConfigOpen(bool open) override { remoteConfigOpen = open; }
    void FlushKeyStates() override { ++flushes; }
    void UpdateInputEnabled() override { ++inputUpdates; }
    void rescanFromRemoteDialog() override { ++rescans; }
    void setNetRemoteAllowed(bool allowed) override { netAllowed = allowed; }

    bool placed = false, remoteConfigOpen = false, netAllowed = false;
    int flushes = 0, inputUpdates = 0, rescans = 0;
};

class RemoteDialogTest : public ::testing::Test {
protected:
    RemoteDialogTest() { app(); }
    // The dialog receives the folder with its trailing slash and is expected to add "remote.qor"
    // to it itself.
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    QString filePath() const { return folder() + QStringLiteral("remote.qor"); }
    void writeFile(const QByteArray& bytes) {
        QFile f(filePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile() {
        QFile f(filePath());
        // A file that cannot be opened reads as an empty array, so a missing file compares unequal
        // to any expected contents.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A dialog loaded from the file as it is now.
    std::unique_ptr<devices::RemoteDialog> load() {
        auto d = std::make_unique<devices::RemoteDialog>(host, folder());
        // Load() is called separately from construction, so a test can also build a dialog without
        // loading it.
        d->Load();
        return d;
    }
    std::string keys(devices::RemoteDialog& d) {
        std::string out;
        for (int k = 0; k < devices::kAssignableKeys; ++k)
            out += std::to_string(d.form().ctl(devices::remoteKeyListName(k)).listIndex()) + (k < 8 ? "," : "");
        return out;
    }

    QTemporaryDir dir;
    DialogHost host;
};

TEST_F(RemoteDialogTest, AFileIsReadIntoTheControlsAndWrittenBackByteForByte) {
    // The box is 0, the id is "3C", the nine indexes are 1,28,0,7,19,12,0,3,21 and the network
    // flag is #FALSE#, each line ending in CRLF.
    const QByteArray file = "0\r\n\"3C\"\r\n1\r\n28\r\n0\r\n7\r\n19\r\n12\r\n0\r\n3\r\n21\r\n#FALSE#\r\n";
    writeFile(file);
    auto d = load();
    ui::Form& f = d->form();
    EXPECT_EQ(f.ctl("chkOnlyThisRemote").value(), 0);
    // The box is 0 here, and "Get Code" takes its enabled state from the box.
    EXPECT_FALSE(f.ctl("cmdGetCode").enabled());  // "Get Code:" follows the box
    EXPECT_EQ(f.ctl("lblRemoteCode").caption(), "3C");
    EXPECT_EQ(keys(*d), "1,28,0,7,19,12,0,3,21");
    EXPECT_EQ(f.ctl(devices::remoteKeyListName(1)).text(), "Non-Combativity");
    EXPECT_EQ(f.ctl("chkNetRemote").value(), 0);
    EXPECT_FALSE(host.netAllowed);
    EXPECT_EQ(f.ctl("lblNetRemoteState").caption(), "Network remote control is NOT allowed.");

    // The file is removed first, so the byte-for-byte match proves that Save wrote it again.
    QFile::remove(filePath());
    f.ctl("cmdSave").onClick();
    EXPECT_EQ(readFile(), file);
    // A second save rewrites the whole file, nothing appended.
    f.ctl("cmdSave").onClick();
    EXPECT_EQ(readFile(), file);
    EXPECT_TRUE(f.ctl("lblSaveStatus").caption().isEmpty());
}

TEST_F(RemoteDialogTest, MissingShortAndGarbledItemsKeepTheirDefaults) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file at all
        int only;
        const char* id;
        const char* keys;
        bool net;
    };
    // Tracing the garbled row: "x" keeps the box at 1 and "Z9" keeps the id 6E. The keys are read
    // as 4, abc→0, 99→0, -1→0, 7, 1e9→0, 6, empty→0 and 23. "maybe" leaves the network flag at its
    // default of allowed.
    const Case cases[] = {
        {"no file", nullptr, 1, "6E", "0,0,0,0,0,0,0,0,0", true},
        {"an empty file", "", 1, "6E", "0,0,0,0,0,0,0,0,0", true},
        {"cut short after the fifth line", "0\r\n\"3C\"\r\n4\r\n5\r\n10\r\n", 0, "3C", "4,5,10,0,0,0,0,0,0", true},
        {"cut short in the middle of a line", "1\r\n\"7A\"\r\n4\r\n2", 1, "7A", "4,2,0,0,0,0,0,0,0", true},
        {"garbled items among good ones",
         "x\r\n\"Z9\"\r\n4\r\nabc\r\n99\r\n-1\r\n7\r\n1e9\r\n6\r\n\r\n23\r\nmaybe\r\n", 1, "6E",
         "4,0,0,0,7,0,6,0,23", true},
        {"a box value other than 0 or 1", "2\r\n\"6E\"\r\n", 1, "6E", "0,0,0,0,0,0,0,0,0", true},
        {"saved during a pairing window", "1\r\n\"\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n#TRUE#\r\n", 1, "",
         "0,0,0,0,0,0,0,0,0", true},
        {"binary noise", "\x01\xff\x7f,,,\"\"\"\r\n\n\n\x00", 1, "6E", "0,0,0,0,0,0,0,0,0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed for every case, so a case without a file never reads the previous
        // case's file.
        QFile::remove(filePath());
        if (c.file) writeFile(QByteArray(c.file));
        // The host's flag is cleared before each load, so a true value must have come from this
        // load.
        host.netAllowed = false;
        auto d = load();
        ui::Form& f = d->form();
        EXPECT_EQ(f.ctl("chkOnlyThisRemote").value(), c.only);
        EXPECT_EQ(f.ctl("cmdGetCode").enabled(), c.only == 1);
        EXPECT_EQ(f.ctl("lblRemoteCode").caption().toStdString(), c.id);
        EXPECT_EQ(keys(*d), c.keys);
        EXPECT_EQ(f.ctl("chkNetRemote").value(), c.net ? 1 : 0);
        EXPECT_EQ(host.netAllowed, c.net);
        // Every case has net set to true, so the label always reads ALLOWED.
        EXPECT_EQ(f.ctl("lblNetRemoteState").caption(), "Network remote control is ALLOWED.");
    }
}

TEST_F(RemoteDialogTest, TheNetworkBoxSaysPlainlyWhetherNetworkControlIsAllowed) {
    auto d = load();
    ui::Control& box = d->form().ctl("chkNetRemote");
    ui::Control& state = d->form().ctl("lblNetRemoteState");
    box.setValue(0);
    EXPECT_FALSE(host.netAllowed);
    EXPECT_EQ(state.caption(), "Network remote control is NOT allowed.");
    box.setValue(1);
    EXPECT_TRUE(host.netAllowed);
    EXPECT_EQ(state.caption(), "Network remote control is ALLOWED.");
    // When network control is allowed, the label's fore colour is non-zero.
    EXPECT_NE(state.foreColor(), 0);
}

TEST_F(RemoteDialogTest, GetCodeOpensAFiveSecondWindowThatGivesTheOldIdBackWhenNoFrameCame) {
    auto d = load();
    ui::Form& f = d->form();
    ui::Control& getCode = f.ctl("cmdGetCode");
    ui::Control& window = f.ctl("Timer1");
    EXPECT_EQ(window.interval(), 5000);
    EXPECT_FALSE(window.enabled());

    getCode.onClick();
    EXPECT_FALSE(getCode.enabled());
    // Clicking clears the shown id and starts the five-second window.
    EXPECT_TRUE(f.ctl("lblRemoteCode").caption().isEmpty());
    EXPECT_TRUE(window.enabled());
    // Saving during the window stores the empty id.
    d->Save();
    // A save during the window writes the box as 1 and an empty quoted id. The file test reads
    // this back as an empty id.
    EXPECT_TRUE(readFile().startsWith("1\r\n\"\"\r\n"));

    // Unticking "only this remote" meanwhile does not stop the window from giving the id back.
    f.ctl("chkOnlyThisRemote").setValue(0);
    // The window's tick alone closes it, re-enables "Get Code" and restores the id it cleared, 6E,
    // whatever the box now says.
    window.onTick();
    EXPECT_FALSE(window.enabled());
    EXPECT_TRUE(getCode.enabled());
    EXPECT_EQ(f.ctl("lblRemoteCode").caption(), "6E");
}

TEST_F(RemoteDialogTest, OpeningTakesTheScoreboardsCommandsAndDoneHandsThemBackHalfASecondLater) {
    auto d = load();
    ui::Form& f = d->form();
    d->show();
    EXPECT_TRUE(host.placed);
    EXPECT_TRUE(host.remoteConfigOpen);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.caption(), "Configure QOR Remote");

    // The dialog's "Re-scan" does no scan itself. It only asks the host for one.
    f.ctl("cmdScan").onClick();
    EXPECT_EQ(host.rescans, 1);

    ui::Control& focusReturn = f.ctl("tmrMainApp");
    EXPECT_EQ(focusReturn.interval(), 500);
    // "Done" hides the dialog, clears the open flag and flushes key states once. The input update
    // is left to the 500 ms timer's tick.
    f.ctl("cmdDone").onClick();
    EXPECT_FALSE(host.remoteConfigOpen);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(host.flushes, 1);
    EXPECT_TRUE(focusReturn.enabled());
    EXPECT_EQ(host.inputUpdates, 0);
    focusReturn.onTick();
    EXPECT_FALSE(focusReturn.enabled());
    EXPECT_EQ(host.inputUpdates, 1);
}

TEST_F(RemoteDialogTest, ASaveThatCannotBeWrittenSaysSoAndLeavesNothingBehind) {
    // The "missing/" folder does not exist. Save returns false, puts a message in the status label
    // and does not create the folder.
    devices::RemoteDialog d(host, folder() + QStringLiteral("missing/"));
    d.Load();
    EXPECT_FALSE(d.Save());
    EXPECT_FALSE(d.form().ctl("lblSaveStatus").caption().isEmpty());
    EXPECT_FALSE(QDir(folder() + QStringLiteral("missing")).exists());
}

}  // namespace
}  // namespace qor::test
