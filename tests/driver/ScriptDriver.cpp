// The headless bout driver both programs share (the command language is described in
// ScriptDriver.h).
#include "tests/driver/ScriptDriver.h"

#include "bout/BoutControl.h"
#include "devices/Peripherals.h"
#include "devices/ProgramPorts.h"
#include "engine/Controls.h"
#include "engine/ProgramCore.h"
#include "links/Links.h"
#include "platform/fake/FakeHidBox.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/SdlAudio.h"
#include "screens/LayoutChoice.h"
#include "screens/Screens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

namespace qor::script {

namespace {

// Virtual-key numbers by name.
int keyByName(const std::string& name) {
    // Named keys map to the platform's virtual-key numbers. Any other name falls through to the
    // single-letter, single-digit and function-key rules below, in that order.
    static const std::map<std::string, int> kNamed = {
        {"ENTER", platform::vk::Return}, {"RETURN", platform::vk::Return}, {"SPACE", platform::vk::Space},
        {"ESCAPE", platform::vk::Escape}, {"BACK", platform::vk::Back},     {"LEFT", platform::vk::Left},
        {"RIGHT", platform::vk::Right},   {"UP", platform::vk::Up},         {"DOWN", platform::vk::Down},
        {"END", platform::vk::End},       {"HOME", platform::vk::Home},     {"OEM_2", platform::vk::Oem2},
        {"PRIOR", platform::vk::Prior},   {"NEXT", platform::vk::Next},
        {"TAB", platform::vk::Tab},       {"DELETE", platform::vk::Delete}, {"INSERT", platform::vk::Insert},
        {"OEM_COMMA", platform::vk::OemComma}, {"OEM_PERIOD", platform::vk::OemPeriod},
        {"VOLUME_DOWN", platform::vk::VolumeDown}, {"VOLUME_UP", platform::vk::VolumeUp},
    };
    if (auto it = kNamed.find(name); it != kNamed.end()) return it->second;
    // A single capital letter counts up from KeyA, so "R" gives KeyA + 17. Lower-case letters
    // match no rule and give 0.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return platform::vk::KeyA + (name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return platform::vk::Digit0 + (name[0] - '0');
    // "F" followed by a number from 1 to 24 gives F1 + n - 1, so "F12" gives F1 + 11. "F0", "F25"
    // and "FX" all fall through, because atoi reads "X" as 0. A lone "F" is caught by the letter
    // rule above and never reaches this rule.
    if (name.size() >= 2 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 24) return platform::vk::F1 + n - 1;
    }
    // 0 means the name is unknown; every caller treats it as a failed key name.
    return 0;
}

// Prints every change of the watched scoreboard state, stamped with the sample clock.
class Watcher {
public:
    // The first snapshot becomes the baseline, so flush prints only what changes after the Watcher
    // is built, not the state the start-up left.
    Watcher(ScriptProgram& program, platform::FakePlatform& fake)
        : program_(program), m_(program.main()), fake_(fake), screens_(program.screens()), own_(program.ownPrints()) {
        snapshot(values_);
    }

    // The value now of a printed name; empty when no such name is printed.
    std::string valueOf(const std::string& name) {
        // Takes a fresh snapshot on every call, so await compares against the live value rather
        // than the last flushed one; the search is linear over the name/value pairs.
        std::vector<std::pair<std::string, std::string>> now;
        snapshot(now);
        for (const auto& [n, v] : now)
            if (n == name) return v;
        return {};
    }

    // Prints the device writes first, then each snapshot entry whose value differs from the
    // baseline entry at the same index. The two lists are compared by position, so snapshot has to
    // produce the same names in the same order on every call.
    void flush() {
        deviceWrites();
        std::vector<std::pair<std::string, std::string>> now;
        snapshot(now);
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i].second == values_[i].second) continue;
            // The end of a rest count prints nothing.
            if (!(now[i].first == "Rest" && now[i].second.empty())) print(now[i].first + " " + now[i].second);
            // The baseline takes the new value even when the Rest line is suppressed, so the next
            // rest count is seen as a change and prints again.
            values_[i].second = now[i].second;
        }
    }

    // Stamps each line with the sample clock, as ScriptRunner::print does, so the driver's lines
    // and the watcher's lines share one time base.
    void print(const std::string& line) { std::printf("%u %s\n", m_.TimeBase.SampleClock, line.c_str()); }

private:
    // Builds the full list of watched values as name/value strings, with booleans as "1" or "0".
    // The fault lights, ScoringDisarmed and TeamMode appear only when the program's OwnPrints asks
    // for them, and the program appends its own values last.
    void snapshot(std::vector<std::pair<std::string, std::string>>& out) {
        out.clear();
        auto flag = [&](const char* name, bool v) { out.emplace_back(name, v ? "1" : "0"); };
        flag("LeftValidLit", m_.Lights.LeftValidLit);
        flag("RightValidLit", m_.Lights.RightValidLit);
        flag("LeftOffTargetLit", m_.Lights.LeftOffTargetLit);
        flag("RightOffTargetLit", m_.Lights.RightOffTargetLit);
        if (own_.faultLights) {
            flag("LeftFaultLit", m_.Lights.LeftFaultLit);
            flag("RightFaultLit", m_.Lights.RightFaultLit);
        }
        flag("LeftBlockingLit", m_.Lights.LeftBlockingLit);
        flag("RightBlockingLit", m_.Lights.RightBlockingLit);
        if (own_.scoringDisarmed) flag("ScoringDisarmed", m_.Modes.ScoringDisarmed);
        // The four flick labels and the two scores are watched by their captions as the scoreboard
        // shows them.
        for (const char* label : {ctl::lblFlickLtOn, ctl::lblFlickLtOff, ctl::lblFlickRtOff, ctl::lblFlickRtOn,
                                  ctl::lblScore_Left, ctl::lblScore_Right})
            out.emplace_back(label, m_.board(label).caption().toStdString());
        // Minutes, colon and seconds are joined into one value, so a change in any of the three
        // prints the whole clock, for example "clock 2:59".
        out.emplace_back("clock", (m_.board(ctl::lblMins).caption() + m_.board(ctl::lblColon).caption() +
                                   m_.board(ctl::lblSecs).caption())
                                      .toStdString());
        flag("ClockHalted", m_.Clock.ClockHalted);
        out.emplace_back("Weapon", std::to_string(m_.Bout.Weapon));
        out.emplace_back("CardLeft", std::to_string(m_.Bout.CardLeft));
        out.emplace_back("CardRight", std::to_string(m_.Bout.CardRight));
        out.emplace_back("NumPeriods", std::to_string(m_.Bout.NumPeriods));
        out.emplace_back("CurrentPeriod", std::to_string(m_.Bout.CurrentPeriod));
        flag("SoundGamePadOpen", m_.Dialogs.SoundGamePadOpen);
        // One entry per sound slot, named SoundFile(0), SoundFile(1) and so on, up to the
        // program's slot count.
        for (int slot = 0; slot < program_.soundSlots(); ++slot)
            out.emplace_back("SoundFile(" + std::to_string(slot) + ")", m_.Devices.SoundFiles[size_t(slot)].toStdString());
        out.emplace_back("Priority", std::to_string(m_.Bout.Priority));
        flag("InPriorityTime", m_.Bout.InPriorityTime);
        flag("BoutOver", m_.Bout.BoutOver);
        if (own_.teamMode) flag("TeamMode", m_.Bout.TeamMode);
        out.emplace_back("TeamBout", std::to_string(m_.Bout.TeamBout));
        // The window caption is listed only while the scoreboard form exists.
        if (ui::Form* board = m_.Windows.ScoreboardForm) out.emplace_back("Caption", board->caption().toStdString());
        const auto rest = program_.bout().dialogs().restSecondsLeft();
        // No rest count gives an empty value, which flush does not print.
        out.emplace_back("Rest", rest ? std::to_string(*rest) : std::string());

        // Uses find, which gives null here for a missing name, so a dialog that is not loaded, or
        // a control it lacks, reads as an empty caption instead of stopping the script.
        auto caption = [&](ui::Form* form, const char* name) {
            ui::Control* c = form ? form->find(name) : nullptr;
            out.emplace_back(name, c ? c->caption().toStdString() : std::string());
        };
        ui::Form* sound = m_.Windows.frmSoundGamePad;
        ui::Form* remote = m_.Windows.frmQORRemote;
        caption(sound, "lblNumUSBRepeaters");
        caption(sound, "lblRepeaterInfo");
        caption(remote, "lblNumRemotes");
        caption(remote, "lblRemoteInfo");
        caption(remote, "lblRemoteCode");
        ui::Control* getCode = remote ? remote->find("cmdGetCode") : nullptr;
        // Reads false when the remote dialog is not loaded or has no GetCode button.
        flag("GetCodeEnabled", getCode && getCode->enabled());
        for (const char* box : {"chkOnlyThisRemote", "chkNetRemote"}) {
            ui::Control* c = remote ? remote->find(box) : nullptr;
            // A missing remote dialog or check box reads 0, the same as an unticked box.
            out.emplace_back(box, std::to_string(c ? c->value() : 0));
        }
        flag("NetRemoteAllowed", m_.Devices.NetRemoteAllowed != 0);
        out.emplace_back("USBRemotes", std::to_string(m_.Input.USBRemotes));
        // Printed in hex with no padding, so port 0x378 shows as "378".
        out.emplace_back("LptPort", hex(m_.Devices.LptPort));
        // The screens' windows.
        HelpPages* help = screens_.helpPages();
        // "-" when no help page is shown.
        out.emplace_back("help", help && help->shownPage() ? help->shownPage() : "-");
        flag("about", screens_.aboutBox() && screens_.aboutBox()->visible());
        flag("diagnostics", screens_.diagnosticsVisible());
        std::string lit;
        if (screens_.diagnostics())
            for (const std::string& line : screens_.diagnostics()->litLines()) lit += (lit.empty() ? "" : ",") + line;
        out.emplace_back("lines", lit.empty() ? "-" : lit);
        ConfirmDialog* confirm = screens_.confirmDialog();
        // While the confirm dialog is visible its ConfirmType number is shown; otherwise "-".
        out.emplace_back("confirm", confirm && confirm->visible() ? std::to_string(m_.Dialogs.ConfirmType) : "-");
        program_.ownValues(out);
    }

    // Gives upper-case hex padded with zeros to at least `digits`, so hex(5, 2) is "05" and
    // hex(0x378) is "378". The value goes through unsigned, so a negative int prints as its
    // two's-complement bits.
    static std::string hex(int v, int digits = 1) {
        char text[16];
        std::snprintf(text, sizeof text, "%0*X", digits, unsigned(v));
        return text;
    }

    // What the program wrote to the parallel ports and the FTDI devices since the last flush.
    void deviceWrites() {
        // Each source keeps a count of the writes already printed: lptSeen_ for the parallel port,
        // usbSeen_ per device index and comSeen_ per port number. Every write is therefore printed
        // exactly once. A parallel write prints as "lpt PORT VALUE", with the value padded to two
        // hex digits.
        const auto& lpt = fake_.parallelPort.writes;
        for (; lptSeen_ < lpt.size(); ++lptSeen_)
            print("lpt " + hex(lpt[lptSeen_].first) + " " + hex(lpt[lptSeen_].second, 2));
        size_t n = 0;
        // Grows with the device list; a new device starts at 0 printed writes. Devices are matched
        // by position, so "usb 1" is always the first device attached.
        usbSeen_.resize(fake_.ftdi.devices.size());
        for (const platform::FakeFtdiDevice& d : fake_.ftdi.devices) {
            for (; usbSeen_[n] < d.writes.size(); ++usbSeen_[n]) {
                const std::vector<uint8_t>& bytes = d.writes[usbSeen_[n]];
                print("usb " + std::to_string(n + 1) + " " + shown(std::string(bytes.begin(), bytes.end())));
            }
            ++n;
        }
        for (const auto& [port, device] : fake_.serialPorts.devices) {
            // operator[] creates a zero count the first time a port is seen.
            size_t& seen = comSeen_[port];
            for (; seen < device.writes.size(); ++seen)
                print("com " + std::to_string(port) + " " + std::to_string(device.writes[seen].first) + " " +
                      shown(device.writes[seen].second));
        }
    }

    // Bytes as the output shows them: "TEXT" when printable, else hex.
    static std::string shown(const std::string& bytes) {
        // Printable means 0x21 to 0x7E except the double quote, so a space or a quote switches the
        // whole write to hex. For example "AB" prints quoted, while "A B" prints as 41 20 42. An
        // empty write passes all_of and prints as "".
        const bool printable =
            std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x21 && c < 0x7F && c != '"'; });
        if (printable) return "\"" + bytes + "\"";
        std::string text;
        for (char b : bytes) text += (text.empty() ? "" : " ") + hex(uint8_t(b), 2);
        return text;
    }

    ScriptProgram& program_;
    ProgramCore& m_;
    platform::FakePlatform& fake_;
    Screens& screens_;
    const OwnPrints own_;
    std::map<int, size_t> comSeen_;
    size_t lptSeen_ = 0;
    std::vector<size_t> usbSeen_;
    std::vector<std::pair<std::string, std::string>> values_;
};

// Holds the program's clock back until the audio output has caught up with it, so that a sound
// started at a moment of the program's clock is heard at that moment of the output.
class AudioPace {
public:
    AudioPace(platform::SdlAudio& audio, platform::FakeClock& clock) : audio_(audio), clock_(clock) {}

    // The first call with the audio open only records the start tick and the frames mixed so far.
    // Every later call blocks until the frames mixed since then reach the ticks elapsed times
    // Frequency / 1000. If Frequency were 48000, for example, 250 ms of program clock would need
    // 12000 frames.
    void operator()() {
        // Once stalled, pacing never resumes. While the audio is closed, nothing is paced and no
        // baseline is taken.
        if (stalled_ || !audio_.isOpen()) return;
        if (!started_) {
            started_ = true;
            startTick_ = clock_.tickCount();
            startFrames_ = audio_.framesMixed();
            return;
        }
        // The tick counts are unsigned 32-bit, so the subtraction stays right across a wrap of the
        // clock.
        const uint64_t due = uint64_t(clock_.tickCount() - startTick_) * platform::SdlAudio::Frequency / 1000;
        uint64_t seen = audio_.framesMixed();
        auto lastProgress = std::chrono::steady_clock::now();
        // Polls once per millisecond of wall time; the program's clock does not move while this
        // loop runs.
        while (audio_.framesMixed() - startFrames_ < due) {
            SDL_Delay(1);
            const uint64_t now = audio_.framesMixed();
            if (now != seen) {
                seen = now;
                lastProgress = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds(2)) {
                std::fprintf(stderr, "the audio output stopped; the script goes on unpaced\n");
                stalled_ = true;
                return;
            }
        }
    }

private:
    platform::SdlAudio& audio_;
    platform::FakeClock& clock_;
    bool started_ = false;
    bool stalled_ = false;
    uint32_t startTick_ = 0;
    uint64_t startFrames_ = 0;
};

// Reads the script one line at a time and runs its commands against the fake platform. A command
// either finishes at once or sets a Wait, which finished() checks on each later step until it is
// met.
class ScriptRunner {
public:
    ScriptRunner(std::istream& in, platform::FakePlatform& fake, platform::FakeHidBox& box, ScriptProgram& program,
                 Watcher& watcher, std::string pad)
        : in_(in), fake_(fake), box_(box), program_(program), m_(program.main()), watcher_(watcher), pad_(std::move(pad)) {}

    // Called at every processing of window events: finishes the running command and starts the next.
    void step() {
        // busy_ stops a nested call to step from reading further lines. Such a call comes from
        // event processing that a command itself starts. done_ stops all reading once the script
        // has ended or quit.
        if (busy_ || done_) return;
        busy_ = true;
        while (!done_ && finished()) next();
        busy_ = false;
    }

    bool failed() const { return failed_; }
    bool done() const { return done_; }
    // The answer of the password box.
    QString password() const { return password_; }

private:
    // Returns false while the current wait is still open. When the wait is met, it does the wait's
    // last action, such as releasing the key, clicking the control or typing the text. It then
    // clears the wait so the next line can run.
    bool finished() {
        switch (waiting_) {
        case Wait::None: return true;
        case Wait::Box:
            // The samples wait ends only when the fake box has used up every queued sample.
            if (box_.scriptLength() != 0) return false;
            break;
        case Wait::Time:
            // Time waits run on the program's own clock (GetMilliseconds), not on wall time.
            if (m_.GetMilliseconds() - since_ < waitMs_) return false;
            break;
        case Wait::Key:
            if (m_.GetMilliseconds() - since_ < waitMs_) return false;
            // The key stays pressed for the whole wait and is released only once waitMs_ has
            // passed.
            fake_.keyboard.release(key_);
            break;
        case Wait::Shown:
            // Waits with no time limit for the priority dialog, then clicks the button that pick
            // chose.
            if (!program_.bout().priorityDialogShown()) return false;
            clickControl(*program_.bout().dialogs().form("frmPriority"), target_, -1);
            break;
        case Wait::Control:
        case Wait::Type: {
            ui::Control* c = nullptr;
            ui::Form* form = findShown(target_, c);
            if (!form) {
                // Gives up after kShowWaitMs of program clock with a failure. The wait still ends,
                // so the script goes on with the next line.
                if (m_.GetMilliseconds() - since_ < kShowWaitMs) return false;
                fail("no form shows " + target_);
                break;
            }
            if (waiting_ == Wait::Type)
                c->setText(QString::fromStdString(typed_));
            else
                clickControl(*form, c->name(), index_);
            break;
        }
        case Wait::RealTime:
            // await ends as soon as the named value matches. hold has no name and ends only when
            // the wall-clock time has passed. A timed-out await fails and reports the value it
            // read last.
            if (!awaitName_.empty() && watcher_.valueOf(awaitName_) == awaitValue_) break;
            if (real_.elapsed() >= waitMs_) {
                if (!awaitName_.empty()) fail("await " + awaitName_ + " " + awaitValue_ + ": it reads " +
                                              watcher_.valueOf(awaitName_));
                break;
            }
            // While waiting, pace keeps the program's clock from getting ahead of wall time.
            pace();
            return false;
        }
        awaitName_.clear();
        waiting_ = Wait::None;
        return true;
    }

    // Prints the script line number and marks the run failed, but does not stop the script; each
    // caller returns right after calling it.
    void fail(const std::string& why) {
        std::fprintf(stderr, "line %d: %s\n", lineNumber_, why.c_str());
        failed_ = true;
    }

    void next() {
        std::string line;
        // At the end of the input, the box is primed and any partial report is sent, so the rest
        // samples and the last pairs still reach the box before the quit.
        if (!std::getline(in_, line)) {
            prime();
            flushPairs();
            done_ = true;
            endProgram();
            return;
        }
        ++lineNumber_;
        // "#" starts a comment anywhere on a line. A line left blank still counts for line numbers
        // and does nothing.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string command;
        if (!(words >> command)) return;

        // Every command except report primes the box first, which is why report must be the first
        // command; the check below enforces this. Every command except samples sends out the pairs
        // of a partial report.
        if (command != "report") prime();
        if (command != "samples") flushPairs();

        // The program names its own command for choosing the weapon or game, along with the names
        // it accepts.
        if (command == program_.choiceCommand()) {
            std::string name;
            words >> name;
            const auto wanted = program_.choices().find(name);
            if (wanted == program_.choices().end()) return fail("unknown " + command + " " + name);
            program_.roles().scores->setWeapon(wanted->second);
        } else if (command == "param") {
            std::string name, value;
            words >> name >> value;
            const auto combo = program_.parameterCombos().find(name);
            if (combo == program_.parameterCombos().end()) return fail("unknown parameter " + name);
            // Sets the parameter's control in the time-defaults dialog, then runs the Done
            // button's click handler so the value takes effect.
            ui::Control* list = m_.Windows.frmTimeDefaults->find(combo->second);
            if (!list) return fail(std::string("the settings dialog has no ") + combo->second);
            list->setText(QString::fromStdString(value));
            auto& done = m_.Windows.frmTimeDefaults->ctl(ctl::cmdDefaultsDone);
            if (done.onClick) done.onClick();
        } else if (command == "report") {
            int pairs = 0;
            if (!(words >> pairs) || pairs < 1 || pairs > 64) return fail("report needs 1 to 64 pairs");
            if (primed_) return fail("report must come before the other commands");
            // A report is 3 bytes plus 2 per pair, so "report 4" makes 11-byte reports;
            // pairsPerReport reverses this.
            box_.reportLength = 3 + 2 * pairs;
        } else if (command == "samples") {
            std::string left, right;
            long count = 0;
            words >> left >> right >> count;
            char* endL = nullptr;
            char* endR = nullptr;
            const long l = std::strtol(left.c_str(), &endL, 16);
            const long r = std::strtol(right.c_str(), &endR, 16);
            // Each side must be exactly two hex digits that strtol reads to the end, for example
            // "04"; the count must be at least 1.
            if (left.size() != 2 || right.size() != 2 || *endL || *endR || count < 1)
                return fail("samples needs two hex bytes and a count");
            // Whole reports go to the box now; a part report waits for the next samples, or is
            // filled up with its last pair (the lines keep their state) by any other command.
            pending_.insert(pending_.end(), size_t(count), {uint8_t(l), uint8_t(r)});
            // Rounds down to whole reports. With 4 pairs per report and 10 pairs pending, 8 are
            // queued and 2 wait.
            const size_t whole = pending_.size() / size_t(pairsPerReport()) * size_t(pairsPerReport());
            if (whole > 0) {
                box_.queuePairs({pending_.begin(), pending_.begin() + long(whole)});
                pending_.erase(pending_.begin(), pending_.begin() + long(whole));
            }
            // The script then waits until the box has used up everything queued, including samples
            // queued earlier.
            waiting_ = Wait::Box;
        } else if (command == "key") {
            std::string name;
            words >> name;
            const int key = keyByName(name);
            if (!key) return fail("unknown key " + name);
            // The key first goes as a window key event to a shown dialog that handles keys, then
            // is held on the fake keyboard until pressKey's wait ends.
            typeIntoDialog(key);
            pressKey(key);
        } else if (command == "wait") {
            int ms = 0;
            if (!(words >> ms) || ms < 0) return fail("wait needs milliseconds");
            since_ = m_.GetMilliseconds();
            waitMs_ = ms;
            waiting_ = Wait::Time;
        } else if (command == "hold" || command == "await") {
            if (command == "await") words >> awaitName_ >> awaitValue_;
            int ms = 0;
            if (!(words >> ms) || ms < 0 || ms > 60000) return fail(command + " needs 0 to 60000 milliseconds");
            real_.start();
            holdStart_ = m_.GetMilliseconds();
            waitMs_ = ms;
            waiting_ = Wait::RealTime;
        } else if (command == "datadump") {
            std::string state;
            words >> state;
            if (state != "on" && state != "off") return fail("datadump needs on or off");
            ui::Form* dialog = m_.Windows.frmSoundGamePad;
            if (!dialog) return fail("the sound dialog is not loaded");
            dialog->ctl(ctl::chkDataDump).setValue(state == "on" ? 1 : 0);
        } else if (command == "csv") {
            program_.roles().eventLog->WriteEventLogCsv();
        } else if (command == "log") {
            // Prints the index of the last event written, which is one less than EventIndex.
            print("log " + std::to_string(m_.Links.EventIndex - 1));
        } else if (command == "replay") {
            std::string what, name;
            words >> what >> name;
            if (what == "enter" || what == "leave") {
                // enter and leave both press the R key. Whether replay opens or closes depends on
                // the program's state, not on the word.
                pressKey(platform::vk::KeyA + ('R' - 'A'));
            } else if (what == "key") {
                if (!keyByName(name)) return fail("unknown key " + name);
                pressKey(keyByName(name));
            } else if (what == "click") {
                ui::Form* bar = m_.Windows.ReplayForm;
                // A click needs the replay bar to exist and replay to be active; a missing button
                // or one with no click handler also fails.
                if (!bar || !m_.Dialogs.ReplayActive) return fail("replay is not open");
                ui::Control* button = bar->find(name);
                if (!button || !button->onClick) return fail("the replay bar has no button " + name);
                button->onClick();
            } else if (what == "pad") {
                const int element = std::atoi(name.c_str());
                // Outside replay the element is not sent, but the 130 ms wait still runs.
                if (element < 1 || element > 56) return fail("replay pad needs an element 1 to 56");
                if (m_.Dialogs.ReplayActive) program_.roles().replay->ReplayPadButton(element);
                // The keys it sends are read as a key is: a key after it within 120 ms would
                // make a chord with them.
                since_ = m_.GetMilliseconds();
                waitMs_ = 130;
                waiting_ = Wait::Time;
            } else {
                return fail("replay needs enter, key, click, pad or leave");
            }
        } else if (command == "pad") {
            int button = 0;
            std::string state;
            words >> button >> state;
            // Buttons 1 to 32 go to the single game pad attached at start-up.
            if (button < 1 || button > 32 || (state != "down" && state != "up"))
                return fail("pad needs a button 1 to 32 and down or up");
            fake_.gamePads.button(pad_, button, state == "down");
            // The pads are read every few milliseconds.
            since_ = m_.GetMilliseconds();
            waitMs_ = 10;
            waiting_ = Wait::Time;
        } else if (command == "sound-dialog") {
            // Opens the sound dialog the way the scoreboard's button does.
            click(m_.board(ctl::cmdSound_Config));
        } else if (command == "sound-choose") {
            int slot = -1;
            std::string name;
            words >> slot >> name;
            if (slot < 0 || slot >= program_.soundSlots() || name.empty())
                return fail("sound-choose needs a slot 0 to " + std::to_string(program_.soundSlots() - 1) + " and a file");
            // Looks for an exact match among the slot's list entries; with duplicate names, the
            // last match is chosen.
            ui::Control& list = soundDialog().ctl(ctl::indexed(ctl::SoundCombo, slot));
            int entry = -1;
            for (int i = 0; i < list.listCount(); ++i)
                if (list.listItem(i) == QString::fromStdString(name)) entry = i;
            if (entry < 0) return fail("no sound file " + name);
            list.setListIndex(entry);
        } else if (command == "sound-volume") {
            std::string level;
            words >> level;
            // The level is written as text into the default-volume combo and is not checked.
            soundDialog().ctl(ctl::cboDefaultVolume).setText(QString::fromStdString(level));
        } else if (command == "sounds") {
            printSounds();
        } else if (command == "sound-save") {
            const std::string name = program_.soundsFile();
            const QString file = m_.Paths.SoundsPath + QString::fromStdString(name);
            // The file is removed first, so "saved" is printed only when this click wrote the
            // file.
            QFile::remove(file);
            click(soundDialog().ctl(ctl::cmdSoundSave));
            // Flushes before printing, so the state changes the click caused come before the saved
            // line.
            watcher_.flush();
            watcher_.print(name + (QFile::exists(file) ? " saved" : " not saved"));
        } else if (command == "sound-done") {
            click(soundDialog().ctl(ctl::cmdSoundDone));
        } else if (command == "click") {
            if (!(words >> target_)) return fail("click needs a control");
            index_ = -1;
            std::string second;
            // "click FORM CONTROL" acts at once on a loaded form. "click CONTROL" or "click
            // CONTROL N" waits for a shown form that has the control, with N as the list entry. A
            // second word that is neither a form nor a number fails.
            if (words >> second) {
                // "click FORM CONTROL": a control of a loaded form, shown or not, at once.
                if (ui::Form* form = formByName(target_)) return click(form->ctl(second));
                char* end = nullptr;
                index_ = int(std::strtol(second.c_str(), &end, 10));
                if (*end) return fail("click needs a control and an entry number, or a form and a control");
            }
            since_ = m_.GetMilliseconds();
            waiting_ = Wait::Control;
        } else if (command == "type") {
            // The text (the rest of the line) typed into a control of a shown form.
            if (!(words >> target_)) return fail("type needs a control and a text");
            // index_ is reset so that a stale entry number from an earlier click is not used.
            typed_ = rest(words);
            index_ = -1;
            since_ = m_.GetMilliseconds();
            waiting_ = Wait::Type;
        } else if (command == "pick") {
            std::string side;
            words >> side;
            // left, right and draw are the buttons of the priority dialog; the script waits until
            // that dialog is shown.
            static const std::map<std::string, std::string> kButtons = {
                {"left", "cmdPickLeft"}, {"right", "cmdPickRight"}, {"draw", "cmdRandom_priority"}};
            const auto it = kButtons.find(side);
            if (it == kButtons.end()) return fail("pick needs left, right or draw");
            target_ = it->second;
            waiting_ = Wait::Shown;
        } else if (command == "quit") {
            endProgram();
        } else if (command == "layout") {
            printLayout();
        } else if (command == "shift") {
            std::string how;
            words >> how;
            // Shift stays pressed across later commands until "shift up".
            if (how == "down")
                fake_.keyboard.press(platform::vk::Shift);
            else if (how == "up")
                fake_.keyboard.release(platform::vk::Shift);
            else
                return fail("shift needs down or up");
        } else if (command == "password") {
            std::string text;
            // Only stored here; the program's password prompt reads it whenever it asks, through
            // password().
            std::getline(words >> std::ws, text);
            password_ = QString::fromStdString(text);
        } else if (peripheralCommand(command, words)) {
        } else {
            fail("unknown command " + command);
        }
    }

    // A key held until it has been acted on: in the first polling turn more than 120 ms after it.
    void pressKey(int key) {
        // 130 ms of program clock, just past the 120 ms within which the key must be acted on.
        key_ = key;
        fake_.keyboard.press(key_);
        since_ = m_.GetMilliseconds();
        waitMs_ = 130;
        waiting_ = Wait::Key;
    }

    void print(const std::string& line) { std::printf("%u %s\n", m_.TimeBase.SampleClock, line.c_str()); }

    // The sound settings in effect: the scoreboard's volume slider, the level last set on each
    // slot, Auto Mute and each slot's file.
    void printSounds() {
        // Collects each slot's last level and file. The watcher is flushed before the line is
        // printed, so earlier changes print first.
        Peripherals& devices = program_.devices();
        ui::Form* board = m_.Windows.ScoreboardForm;
        std::string levels, files;
        for (int slot = 0; slot < program_.soundSlots(); ++slot) {
            levels += (slot ? "," : "") + std::to_string(devices.volumes[size_t(slot)]);
            files += (slot ? "," : "") + m_.Devices.SoundFiles[size_t(slot)].toStdString();
        }
        devices::SoundGamePadDialog* dialog = devices.soundDialog();
        watcher_.flush();
        // "-" stands for a scoreboard or sound dialog that is not loaded.
        print("sounds volume " + (board ? std::to_string(board->ctl(ctl::sldSound_Volume).value()) : std::string("-")) +
              " levels " + levels + " automute " + (dialog ? std::to_string(dialog->AutoMute() ? 1 : 0) : std::string("-")) +
              " files " + files);
    }

    // Reverses the report length: 11 bytes gives (11 - 3) / 2 = 4 pairs.
    int pairsPerReport() const { return (box_.reportLength - 3) / 2; }

    // Keeps the program's clock from running ahead of the wall clock while holding: the events
    // that arrive meanwhile (network clients) are processed as they come.
    void pace() {
        // ahead is program milliseconds since the hold began minus wall milliseconds since then.
        // Sleeping at most 2 ms at a time keeps events flowing, and a program that is behind is
        // not held up.
        const qint64 ahead = qint64(m_.GetMilliseconds() - holdStart_) - real_.elapsed();
        if (ahead > 0) QThread::msleep(unsigned(std::min<qint64>(ahead, 2)));
    }
    ui::Form& soundDialog() { return *m_.Windows.frmSoundGamePad; }
    // The shown form with a control of this name ("FORM.CONTROL" names the form): a dialog's
    // before the scoreboard's.
    ui::Form* findShown(const std::string& name, ui::Control*& control) {
        std::string formName, controlName = name;
        // Only the first dot splits, so "frmA.cmdB" looks for cmdB on the form named frmA.
        if (const auto dot = name.find('.'); dot != std::string::npos) {
            formName = name.substr(0, dot);
            controlName = name.substr(dot + 1);
        }
        ui::Form* board = m_.Windows.ScoreboardForm;
        ui::Form* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<ui::Form*>(w);
            if (!form || !form->isVisible() || !form->has(controlName)) continue;
            if (!formName.empty() && form->formName() != formName) continue;
            // The first matching form is kept unless it is the scoreboard, which any later match
            // replaces, so a dialog wins over the board.
            if (!found || found == board) found = form;
        }
        if (found) control = found->find(controlName);
        return found;
    }

    // A click as the operator makes it; a control that is hidden or disabled takes none.
    static void clickControl(ui::Form& form, const std::string& name, int index) {
        ui::Control& c = form.ctl(name);
        if (!c.visible() || !c.enabled()) return;
        // A check box toggles, an option button is set, a list or combo takes the entry number (-1
        // when none was given), and anything else gets a left mouse-down followed by a click.
        switch (c.kind()) {
        case ui::Kind::CheckBox: c.setValue(c.value() ? 0 : 1); break;
        case ui::Kind::Option: c.setValue(1); break;
        case ui::Kind::List:
        case ui::Kind::Combo: c.setListIndex(index); break;
        default:
            if (c.onMouseDown) c.onMouseDown(ui::mouse::Left);
            if (c.onClick) c.onClick();
            break;
        }
    }

    void printLayout() {
        Screens& screens = program_.screens();
        const ChooseRez* chooser = screens.chooser();
        // Prints the chosen layout, its replay bar, the layout size and the scoreboard window's
        // actual size.
        if (!chooser || !chooser->chosenLayout()) return fail("no layout was chosen");
        const QRect window = m_.Windows.ScoreboardForm->geometry();
        std::printf("layout %s %s %d %d %d %d\n", chooser->chosenLayout()->name, chooser->replayBar()->name,
                    m_.Screen.LayoutWidth, m_.Screen.LayoutHeight, window.width(), window.height());
    }

    // A shown window by its name; "board" is the scoreboard.
    static ui::Form* shownForm(const std::string& name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<ui::Form*>(w);
            if (!f || !f->isVisible()) continue;
            // "board" is recognised by a shown form that has the left score label.
            if (f->formName() == name || (name == "board" && f->has(ctl::lblScore_Left))) return f;
        }
        return nullptr;
    }

    // A shown dialog that acts on window keys gets the key as the window system would give it.
    static void typeIntoDialog(int vk) {
        QString text;
        int key = 0;
        // Letters go as their key with lower-case text. Digits, Return, Space and Escape get their
        // characters, and F1 to F24 get the key with no text. Any other key is not sent to a
        // dialog.
        if (vk >= platform::vk::KeyA && vk <= platform::vk::KeyA + 25) {
            key = Qt::Key_A + (vk - platform::vk::KeyA);
            text = QChar(char('a' + (vk - platform::vk::KeyA)));
        } else if (vk >= platform::vk::Digit0 && vk <= platform::vk::Digit0 + 9) {
            key = Qt::Key_0 + (vk - platform::vk::Digit0);
            text = QChar(char('0' + (vk - platform::vk::Digit0)));
        } else if (vk == platform::vk::Return) {
            key = Qt::Key_Return;
            text = QStringLiteral("\r");
        } else if (vk == platform::vk::Space) {
            key = Qt::Key_Space;
            text = QStringLiteral(" ");
        } else if (vk == platform::vk::Escape) {
            key = Qt::Key_Escape;
            text = QChar(27);
        } else if (vk >= platform::vk::F1 && vk < platform::vk::F1 + 24) {
            key = Qt::Key_F1 + (vk - platform::vk::F1);
        } else {
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<ui::Form*>(w);
            // The event goes only to the first shown form with a key handler, in the order Qt
            // lists the top-level widgets.
            if (!f || !f->isVisible() || !f->onKey) continue;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(f, &press);
            return;
        }
    }

    // The rest of the line, without the blanks in front.
    static std::string rest(std::istringstream& words) {
        std::string text;
        std::getline(words >> std::ws, text);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
        return text;
    }

    // "\r", "\n" and "\xNN" as the bytes they stand for.
    static std::string unescape(const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            // A lone backslash at the end is kept. A backslash before any other character is
            // dropped and the character kept, so "\q" gives "q". "\x" needs two hex digits,
            // otherwise the x is kept as text.
            if (text[i] != '\\' || i + 1 >= text.size()) {
                out += text[i];
            } else if (text[i + 1] == 'r') {
                out += '\r';
                ++i;
            } else if (text[i + 1] == 'n') {
                out += '\n';
                ++i;
            } else if (text[i + 1] == 'x' && i + 3 < text.size() && std::isxdigit(uint8_t(text[i + 2])) &&
                       std::isxdigit(uint8_t(text[i + 3]))) {
                // The two hex digits become a single byte.
                out += char(std::stoi(text.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                out += text[++i];
            }
        }
        return out;
    }

    ui::Form* formByName(const std::string& name) {
        // These three dialogs and the board are found through the program's own pointers, hidden
        // or not; any other name must be a shown form.
        if (name == "frmQORRemote") return m_.Windows.frmQORRemote;
        if (name == "frmSoundGamePad") return m_.Windows.frmSoundGamePad;
        if (name == "frmTimeDefaults") return m_.Windows.frmTimeDefaults;
        if (name == "board") return m_.Windows.ScoreboardForm;
        return shownForm(name);
    }

    // The commands of the FTDI devices, the repeaters, the remote receivers and the remote dialog.
    bool peripheralCommand(const std::string& command, std::istringstream& words) {
        if (command == "ftdi") {
            const std::string description = rest(words);
            // Attaches a fake device with the rest of the line as its description.
            if (description.empty()) fail("ftdi needs a description");
            else fake_.ftdi.attach(description);
        } else if (command == "unplug") {
            size_t n = 0;
            // Numbers count from 1 in attach order. The device is only marked detached and stays
            // in the list, so later devices keep their numbers.
            if (!(words >> n) || n < 1 || n > fake_.ftdi.devices.size()) fail("unplug needs an attached device's number");
            else fake_.ftdi.devices[n - 1].attached = false;
        } else if (command == "rescan") {
            click(m_.Windows.frmSoundGamePad->ctl("cmdScan"));
        } else if (command == "lpt") {
            int on = 0;
            if (!(words >> on) || (on != 0 && on != 1)) fail("lpt needs 0 or 1");
            else m_.Windows.frmSoundGamePad->ctl("chkLPT").setValue(on);
        } else if (command == "lptport") {
            m_.Windows.frmSoundGamePad->ctl("cboPort").setText(QString::fromStdString(rest(words)));
        } else if (command == "remote") {
            platform::FakeFtdiDevice* receiver = nullptr;
            for (platform::FakeFtdiDevice& d : fake_.ftdi.devices) {
                // The first attached device with this description gets the unescaped bytes as if
                // it had received them from a remote.
                if (d.description == "FT232R USB UART" && d.attached && !receiver) receiver = &d;
            }
            if (!receiver) fail("no remote receiver attached (ftdi FT232R USB UART)");
            else receiver->send(unescape(rest(words)));
        } else if (command == "click" || command == "set" || command == "text" || command == "tick") {
            std::string formName, controlName;
            words >> formName >> controlName;
            ui::Form* form = formByName(formName);
            // The comma expression fails and still returns true, so the command counts as handled
            // and no "unknown command" follows.
            if (!form) return fail("unknown form " + formName), true;
            ui::Control& c = form->ctl(controlName);
            if (command == "click") {
                click(c);
            } else if (command == "tick") {
                // Runs the timer's handler once, as one tick would.
                if (c.onTick) c.onTick();
            } else if (command == "text") {
                c.setText(QString::fromStdString(rest(words)));
            } else {
                int value = 0;
                if (!(words >> value)) return fail("set needs a number"), true;
                // For a combo or list the number is the entry index; for any other control it is
                // the value.
                if (c.kind() == ui::Kind::Combo || c.kind() == ui::Kind::List) c.setListIndex(value);
                else c.setValue(value);
            }
        } else if (command == "com") {
            int port = 0;
            std::string kind;
            words >> port >> kind;
            // io8 answers "Q" to a single apostrophe sent at 115200 baud, and ior4 answers "R" to
            // one at 9600. Any other bytes or speed get an empty answer, and a silent device never
            // answers.
            if (port < 1 || port > 64 || (kind != "io8" && kind != "ior4" && kind != "silent"))
                return fail("com needs a port from 1 to 64 and io8, ior4 or silent"), true;
            platform::FakeSerialDevice& device = fake_.serialPorts.add(port);
            if (kind != "silent") {
                const int speed = kind == "io8" ? 115200 : 9600;
                const std::string answer = kind == "io8" ? "Q" : "R";
                device.respond = [speed, answer](const std::string& bytes, int baud) {
                    return bytes == "'" && baud == speed ? answer : std::string();
                };
            }
        } else if (command == "comsend") {
            int port = 0;
            words >> port;
            platform::FakeSerialDevice* device = fake_.serialPorts.device(port);
            if (!device) return fail("no device behind COM " + std::to_string(port)), true;
            // Feeds the unescaped bytes to the program as if the device behind that port had sent
            // them.
            device->send(unescape(rest(words)));
        } else if (command == "showfile") {
            const std::string name = rest(words);
            watcher_.flush();
            QFile file(m_.Paths.DataPath + QString::fromStdString(name));
            // Prints each non-empty line of the data-folder file with any CR removed, or "(none)"
            // when the file cannot be opened.
            if (!file.open(QIODevice::ReadOnly)) {
                watcher_.print("file " + name + ": (none)");
            } else {
                for (QByteArray line : file.readAll().split('\n')) {
                    if (line.endsWith('\r')) line.chop(1);
                    if (line.isEmpty()) continue;
                    watcher_.print("file " + name + ": " + line.toStdString());
                }
            }
        } else if (command == "picture") {
            // Which of the scoreboard's images the control shows the picture of.
            std::string name;
            words >> name;
            ui::Form* board = m_.Windows.ScoreboardForm;
            ui::Control* shown = board ? board->find(name) : nullptr;
            if (!shown) return fail("the scoreboard has no control " + name), true;
            std::string image = "-";
            // Finds the img control whose picture has the same cache key as the shown control's.
            // It reports "-" when the shown picture is null or no image matches.
            const qint64 key = shown->picture().cacheKey();
            for (const ui::Control* c : board->controls())
                if (c != shown && !shown->picture().isNull() && c->picture().cacheKey() == key &&
                    c->name().rfind("img", 0) == 0) {
                    image = c->name();
                    break;
                }
            watcher_.flush();
            watcher_.print("picture " + name + " " + image);
        } else {
            return false;
        }
        return true;
    }

    // A click as the user's: a check box or option button changes its value, which runs its
    // handler; other controls run their click handler.
    static void click(ui::Control& c) {
        // Unlike clickControl, this ignores visibility and enabled state and sends no mouse-down.
        // A check box whose value is anything but 1 becomes 1.
        if (c.kind() == ui::Kind::CheckBox) c.setValue(c.value() == 1 ? 0 : 1);
        else if (c.kind() == ui::Kind::Option) c.setValue(1);
        else if (c.onClick) c.onClick();
    }

    void flushPairs() {
        // Sends a partial report's pairs as they are.
        if (pending_.empty()) return;
        box_.queuePairs(pending_);
        pending_.clear();
    }

    // Until the script says otherwise the box reports both foils at rest.
    void prime() {
        // Runs once per script, before the first command other than report; it queues one report's
        // worth of the rest pair.
        if (primed_) return;
        primed_ = true;
        box_.queueSamples(0x04, 0x10, pairsPerReport());
    }

    void endProgram() {
        // A running clock refuses the quit; the script is over all the same.
        program_.quit();
        done_ = true;
    }

    enum class Wait { None, Box, Time, Key, Shown, Control, Type, RealTime };
    // Ten seconds of program clock.
    static constexpr int32_t kShowWaitMs = 10000;

    std::istream& in_;
    platform::FakePlatform& fake_;
    platform::FakeHidBox& box_;
    ScriptProgram& program_;
    ProgramCore& m_;
    Watcher& watcher_;
    QElapsedTimer real_;
    // The program's clock at the start of a hold or await; pace measures against it.
    int32_t holdStart_ = 0;
    std::string awaitName_, awaitValue_;
    std::string pad_;
    Wait waiting_ = Wait::None;
    int32_t since_ = 0;
    int32_t waitMs_ = 0;
    int key_ = 0;
    std::string target_;
    std::string typed_;
    int index_ = -1;
    bool primed_ = false;
    // Sample pairs that have not yet filled a whole report.
    std::vector<platform::FakeHidBox::SamplePair> pending_;
    int lineNumber_ = 0;
    bool busy_ = false;
    bool done_ = false;
    bool failed_ = false;
    QString password_;
};

// The set-up lines at the head of a script, applied before the start-up.
struct SetUp {
    // With no screen line, the script runs on a 1920 x 1080 display; the work area stays invalid,
    // and is left unused, unless set.
    QSize screen{1920, 1080};
    QRect workArea;
    // Set means a stored choice is written before start-up, even when its text is empty.
    std::optional<std::string> stored;
    std::string manualButton;
    bool manualDefault = false;
    std::vector<std::string> existing;
};

// Reads the set-up lines; the rest of the script (with blank lines in place of the set-up, so
// that line numbers stay right) goes to `rest`. False on a malformed set-up line.
bool readSetUp(std::istream& in, SetUp& setUp, std::stringstream& rest) {
    std::string line;
    bool inSetUp = true;
    // Set-up lines are read until the first non-blank line with another command. Blank lines and
    // comments do not end the set-up. From that line on, every line is copied unchanged.
    while (std::getline(in, line)) {
        std::string text = line;
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string command;
        const bool blank = !(words >> command);
        if (inSetUp && !blank) {
            if (command == "screen") {
                int w = 0, h = 0;
                if (!(words >> w >> h) || w < 1 || h < 1) return false;
                setUp.screen = QSize(w, h);
            } else if (command == "workarea") {
                int x = 0, y = 0, w = 0, h = 0;
                if (!(words >> x >> y >> w >> h)) return false;
                setUp.workArea = QRect(x, y, w, h);
            } else if (command == "stored") {
                std::string choice;
                std::getline(words >> std::ws, choice);
                setUp.stored = choice;
            } else if (command == "manual") {
                std::string option;
                if (!(words >> setUp.manualButton)) return false;
                setUp.manualDefault = (words >> option) && option == "default";
            } else if (command == "exists") {
                std::string file;
                if (!(words >> file)) return false;
                setUp.existing.push_back(file);
            } else {
                inSetUp = false;
            }
        }
        // Each set-up line becomes an empty line in `rest`, so failures report the real script
        // line numbers.
        rest << (inSetUp ? std::string() : line) << '\n';
    }
    return true;
}

// The built-in sounds into the program folder's sounds folder, as the build puts them next to
// the programs: every sound the build makes.
void copyBuiltInSounds(const QString& soundsFolder) {
    const QDir builtIn(QStringLiteral(":/sounds/"));
    // Built-in sounds come from the application's resources. A file that is already there is not
    // overwritten, but either way it is set to owner read and write so the copy is writable.
    for (const QString& name : builtIn.entryList(QDir::Files)) {
        const QString target = soundsFolder + name;
        if (!QFile::exists(target)) QFile::copy(builtIn.filePath(name), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// Copies the folder `from` with everything in it into `to`, its folders included (a stored
// "sounds/sounds.qor" lands beside the built-in sounds); a file that is there already is
// replaced. False when a file or folder could not be copied.
bool copyTree(const QString& from, const QString& to) {
    const QDir source(from);
    // The target folder is created with its parents; a missing source fails.
    if (!source.exists() || !QDir().mkpath(to)) return false;
    bool copied = true;
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            if (entry.isSymLink()) continue;  // a link to a folder may lead back into this one
            // The copy runs before the && test, so one failure does not skip the remaining files.
            copied = copyTree(entry.filePath(), target) && copied;
        } else {
            // QFile::copy does not overwrite an existing file, so the old one is removed first.
            QFile::remove(target);
            copied = QFile::copy(entry.filePath(), target) && copied;
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    return copied;
}

}  // namespace

// Runs one script against a freshly made program on the fake platform. Returns 0 when the script
// passed, 1 when a command failed, and 2 when the arguments, script file, set-up or data folder
// could not be used.
int runScript(int argc, char** argv, const MakeProgram& make) {
    // The offscreen platform lets the forms be created and shown with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A name that no form has is a mistake in the code: the script fails instead of going on
    // (unless the program says otherwise, once it is built).
    ui::setMissingControlPolicy(ui::MissingControl::Throw);
    // Each line goes out as it is printed, for clients that read it while the bout runs.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Nothing the driver's scoreboard sends leaves the machine unless asked.
    if (qEnvironmentVariableIsEmpty("QOR_BROADCAST_ADDRESS")) qputenv("QOR_BROADCAST_ADDRESS", "127.0.0.1");
    if (qEnvironmentVariableIsEmpty("QOR_LOCAL_ADDRESS")) qputenv("QOR_LOCAL_ADDRESS", "127.0.0.1");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);

    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Audio output is used when SDL's disk driver is selected or "--audio" is given.
    bool audio = driver && std::strcmp(driver, "disk") == 0;
    QString dataFiles;
    std::string osName = "Linux";
    const char* scriptName = nullptr;
    // "--data FOLDER", "--audio" and "--os NAME" are options. Any other argument is the script
    // name, and the last one given is used; with no name the script comes from standard input.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--data" && i + 1 < argc) dataFiles = QString::fromLocal8Bit(argv[++i]);
        else if (std::string(argv[i]) == "--audio") audio = true;
        else if (std::string(argv[i]) == "--os" && i + 1 < argc) osName = argv[++i];
        else scriptName = argv[i];
    }
    std::ifstream file;
    if (scriptName) {
        file.open(scriptName);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", scriptName);
            return 2;
        }
    }
    std::istream& input = scriptName ? static_cast<std::istream&>(file) : std::cin;
    SetUp setUp;
    std::stringstream script;
    if (!readSetUp(input, setUp, script)) {
        std::fprintf(stderr, "a set-up line is malformed\n");
        return 2;
    }

    // The temporary folder, and everything the program writes there, is removed when runScript
    // returns.
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("data/sounds"));
    QDir(folder.path()).mkpath(QStringLiteral("data/graphics"));
    // Built-in sounds are copied first, so files in a --data folder replace them.
    copyBuiltInSounds(folder.path() + QStringLiteral("/data/sounds/"));
    if (!dataFiles.isEmpty() && !copyTree(dataFiles, folder.path() + QStringLiteral("/data"))) {
        std::fprintf(stderr, "cannot copy the data folder %s\n", qPrintable(dataFiles));
        return 2;
    }

    platform::SdlAudio sdlAudio;  // outlives the program, which plays through it
    platform::FakePlatform fake;
    fake.osInfo.folder = folder.path().toStdString();
    platform::FakeHidBox box(fake.clock);
    fake.setHidBox(&box);
    // The fake parallel port offers these three port addresses.
    fake.parallelPort.ports = {0x378, 0x278, 0x3BC};
    if (audio) fake.platform().audio = &sdlAudio;
    const std::string pad = fake.gamePads.attach("Game Pad");
    AudioPace pace(sdlAudio, fake.clock);
    // During start-up the pump hook only paces the audio; the full hook is installed after
    // start-up.
    if (audio) fake.pump.onProcess = [&pace] { pace(); };
    fake.osInfo.osName = osName;
    // The COM probe's waits run scoring ticks inside the start-up: the box reports both foils at
    // rest from the first of them ("report" then keeps its default).
    if (osName == "Win98") box.queueSamples(0x04, 0x10, 2);

    const std::string programFolder = folder.path().toStdString() + "/";
    for (const std::string& f : setUp.existing)
        fake.launcher.existingFiles.push_back(f.find('/') == std::string::npos ? programFolder + f : f);

    const std::unique_ptr<ScriptProgram> made = make(fake.platform());
    ScriptProgram& program = *made;
    // Strict controls stay in force unless the program turns them off; otherwise a missing control
    // is logged once.
    if (!program.strictControls()) ui::setMissingControlPolicy(ui::MissingControl::LogOnce);
    ProgramCore& m = program.main();
    // The screen and the stored layout choice (in the program's own temporary folder).
    FixedDisplay display(setUp.screen);
    if (setUp.workArea.isValid()) display.work = setUp.workArea;
    // The program sees the set-up's screen size and work area instead of a real display.
    program.screens().setDisplay(display);
    const QString storedChoice = QDir(folder.path()).filePath(QStringLiteral("RezDefault.qor"));
    program.screens().setStoredChoicePath(storedChoice);
    if (setUp.stored) choice::writeStoredChoice(storedChoice, QString::fromStdString(*setUp.stored));
    // Shift is pressed for the start-up and the hook waits for the manual dialog to show. It then
    // releases Shift, sets "use as default" and clicks the chosen button.
    if (!setUp.manualButton.empty()) {
        fake.keyboard.press(platform::vk::Shift);
        fake.pump.onProcess = [&program, &setUp, &fake] {
            ChooseRez* chooser = program.screens().chooser();
            ManualRez* dialog = chooser ? chooser->manualDialog() : nullptr;
            if (!dialog || dialog->unloaded() || !dialog->form().isVisible()) return;
            fake.keyboard.release(platform::vk::Shift);
            dialog->form().ctl("chkUseAsDefault").setValue(setUp.manualDefault ? 1 : 0);
            auto& button = dialog->form().ctl(setUp.manualButton);
            if (button.onClick) button.onClick();
        };
    }
    m.startup();
    // The start-up hook is cleared, so it cannot click the manual dialog again.
    fake.pump.onProcess = nullptr;

    Watcher watcher(program, fake);
    const bool network = program.ownPrints().networkCalls;
    // Only calls starting with one of these prefixes are printed, each after a flush. packet and
    // replay calls are dropped unless the program's OwnPrints asks for network calls.
    auto callout = [&watcher, network](const std::string& call) {
        static const char* const kShown[] = {"sound ", "stop ", "packet ", "event ", "replay "};
        static const char* const kNetwork[] = {"packet ", "replay "};
        for (const char* prefix : kNetwork)
            if (!network && call.rfind(prefix, 0) == 0) return;
        for (const char* prefix : kShown) {
            if (call.rfind(prefix, 0) == 0) {
                watcher.flush();
                watcher.print(call);
                return;
            }
        }
    };
    program.devices().trace = callout;
    program.links().trace = callout;
    InstantReplay& replay = program.links().replay();
    replay.report = [&watcher, &replay](const std::string& line) {
        // A record is reported once it is painted: what it changed on the scoreboard follows it.
        const bool painted = line.rfind("replay shows ", 0) == 0;
        if (!painted) watcher.flush();
        watcher.print(line);
        if (painted) watcher.flush();
        // After a "csv written" line, every non-empty row of that CSV is printed, trimmed and
        // prefixed with "csv| ".
        if (line.rfind("csv written ", 0) != 0) return;
        QFile csv(replay.lastCsvPath());
        if (!csv.open(QIODevice::ReadOnly)) return watcher.print("csv unreadable");
        for (const QByteArray& row : csv.readAll().split('\n'))
            if (!row.isEmpty()) watcher.print("csv| " + row.trimmed().toStdString());
    };
    program.devices().ports().onRemoteKey = [&watcher](int vk) {
        watcher.flush();
        watcher.print("remotekey " + std::to_string(vk));
    };
    // Every scoring sample flushes the watcher, so changes print at the sample clock where they
    // happened.
    m.sampleObserver = [&watcher] { watcher.flush(); };

    ScriptRunner runner(script, fake, box, program, watcher, pad);
    // Every password prompt gets the text last given by the password command.
    program.screens().passwordPrompt = [&runner](const QString&, const QString&) { return runner.password(); };
    // The launcher's calls, with the program folder left out.
    size_t logged = fake.log.calls.size();
    // Prints each new launcher call that starts a program or turns the PC off, with the first
    // occurrence of the program folder cut out so the output does not depend on the temporary
    // path.
    auto launches = [&] {
        for (; logged < fake.log.calls.size(); ++logged) {
            std::string call = fake.log.calls[logged];
            if (call.rfind("start ", 0) != 0 && call != "powerOff") continue;
            if (auto at = call.find(programFolder); at != std::string::npos) call.erase(at, programFolder.size());
            watcher.flush();
            watcher.print(call);
        }
    };
    // On each pass the hook paces the audio, flushes changes, prints launches and only then lets
    // the runner step.
    fake.pump.onProcess = [&] {
        if (audio) pace();
        watcher.flush();
        launches();
        runner.step();
    };
    while (!m.ended()) m.boutLoopPass();
    watcher.flush();
    launches();
    // "ended" marks a program that stopped before the script reached its end or quit.
    if (!runner.done()) watcher.print("ended");
    return runner.failed() ? 1 : 0;
}

}  // namespace qor::script
