// qor2_script: runs a whole qor2 program object on the fake platform and plays a bout script.
//
//   qor2_script [--data DIR] [script-file]      (standard input without a file)
//
// The program starts in a fresh temporary program folder (no settings files) and runs its real
// start-up and bout loop. The script is read one command per line; "#" starts a comment:
//
//   weapon foil|epee|sabre     sets the weapon as the weapon button does
//   param NAME VALUE           sets one timing parameter (FoilHitDur, SaberBlockTime, ...) and
//                              applies the parameters as "Done" of their dialog does
//   report N                   sample pairs per box report (2 by default)
//   samples LL RR COUNT        COUNT sample pairs, left byte LL and right byte RR in hex, delivered
//                              through the scoring box, half a millisecond each; afterwards the box
//                              keeps reporting the last pair, as a real box reports the lines' state
//   key NAME                   presses a key (ENTER, SPACE, ESCAPE, BACK, F1..F12, A..Z, 0..9, LEFT,
//                              RIGHT, UP, DOWN, END, OEM_2 for "/", OEM_COMMA, OEM_PERIOD,
//                              VOLUME_DOWN, VOLUME_UP) and polls until it has been acted on
//   wait MS                    lets MS milliseconds pass with the box reporting
//   quit                       quits as the Quit button does
//   ftdi DESCRIPTION           attaches an FTDI device that reports DESCRIPTION (the rest of the
//                              line); the next scan finds it
//   unplug N                   pulls out the N-th attached FTDI device (from 1)
//   rescan                     presses "Re-scan" of the sound and repeater dialog
//   lpt 0|1                    unticks or ticks "Use LPT Repeater Port (Hex)"
//   lptport TEXT               types TEXT into the parallel port's address list (this machine has
//                              parallel ports at 378, 278 and 3BC)
//   remote TEXT                the first remote receiver sends TEXT; \r, \n and \xNN stand for
//                              those bytes
//   click FORM CONTROL         clicks a control (FORM: frmQORRemote, frmSoundGamePad,
//                              frmTimeDefaults, board, or any other shown window by its name:
//                              frmAbout cmdDone, frmConfirm cmdQuit, frmQORHelp cmdNextHelp, ...)
//   set FORM CONTROL N         sets a check box's value or a list's entry number
//   text FORM CONTROL TEXT     sets a control's text
//   tick FORM CONTROL          runs a window timer's tick (the pairing window's end: tick
//                              frmQORRemote Timer1; the focus return: tick frmQORRemote tmrMainApp)
//   showfile NAME              prints the data folder's file NAME, one output line per line
//
// Options: --data DIR copies the files of DIR into the data folder before the start-up.
//   layout                     prints the chosen layout: layout <layout> <replay bar> <LayoutWidth>
//                              <LayoutHeight> <window width> <window height>
//   shift down|up              holds or releases the Shift key (the about box's statistics)
//   password TEXT              the answer typed into the next password box (none: cancelled)
//
// A key pressed while a dialog has the keyboard also reaches that dialog as a window key event
// (the confirm dialog's X, N, G and any other key).
//
// Set-up lines, before any other command, take effect before the start-up:
//   screen W H                 the primary screen's size in pixels (1920 1080 by default)
//   workarea X Y W H           the desktop work area (the whole screen by default)
//   stored TEXT                "RezDefault.qor" holds TEXT (the stored layout choice)
//   manual BUTTON [default]    Shift is held at start-up and the manual layout dialog's BUTTON is
//                              clicked (Command1 is "Automatic"), with "Use this choice as the
//                              Default selection." ticked when "default" follows
//   exists FILE                the launcher finds FILE (a bare name: in the program folder)
//
// Until the first samples command the box reports 04 10 (both foils at rest); "report" must come
// first when it is used. At the end of the
// script the program quits. Every change is printed as one line, in the order it happens:
//   <SampleClock> <name> <value>
// for the light flags, the four flick indicator captions, the two scores, the clock as shown,
// ClockHalted, Weapon, the two cards, the number of periods and the period, and for every call out of the engine: sound <slot>, stop <slot>,
// packet <type> <cue>, event <index>, replay <kind>. Booleans print as 0 and 1. The screens'
// windows print as: help <page shown or ->, about 0|1, diagnostics 0|1, lines <the diagnostics
// view's lit lines, comma-separated, or ->, confirm <the confirm dialog's type while it is shown,
// or ->; the launcher's calls as start <program> and powerOff; a program that ends by itself
// (a confirmed quit or switch) prints "ended".
// The peripherals print: the scan's captions lblNumUSBRepeaters, lblRepeaterInfo, lblNumRemotes,
// lblRemoteInfo and the remote dialog's lblRemoteCode, GetCodeEnabled, chkOnlyThisRemote,
// chkNetRemote, NetRemoteAllowed, and USBRemotes, LptPort when they change;
//   lpt <address> <byte>       every byte written to a parallel port (hex)
//   usb <n> <bytes>            every write to the n-th attached FTDI device: "TEXT" when it is
//                              printable, else the bytes in hex
//   remotekey <vk>             every key a remote receiver injects
//   file NAME: LINE            the lines of showfile
#include "apps/qor2/Qor2Program.h"
#include "devices/ProgramPorts.h"
#include "engine/Controls.h"
#include "platform/fake/FakeHidBox.h"
#include "platform/fake/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qor;

// Virtual-key numbers by name.
int keyByName(const std::string& name) {
    static const std::map<std::string, int> kNamed = {
        {"ENTER", platform::vk::Return}, {"RETURN", platform::vk::Return}, {"SPACE", platform::vk::Space},
        {"ESCAPE", platform::vk::Escape}, {"BACK", platform::vk::Back},     {"LEFT", platform::vk::Left},
        {"RIGHT", platform::vk::Right},   {"UP", platform::vk::Up},         {"DOWN", platform::vk::Down},
        {"END", platform::vk::End},       {"HOME", platform::vk::Home},     {"OEM_2", platform::vk::Oem2},
        {"TAB", platform::vk::Tab},       {"DELETE", platform::vk::Delete}, {"INSERT", platform::vk::Insert},
        {"OEM_COMMA", platform::vk::OemComma}, {"OEM_PERIOD", platform::vk::OemPeriod},
        {"VOLUME_DOWN", platform::vk::VolumeDown}, {"VOLUME_UP", platform::vk::VolumeUp},
    };
    if (auto it = kNamed.find(name); it != kNamed.end()) return it->second;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return platform::vk::KeyA + (name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return platform::vk::Digit0 + (name[0] - '0');
    if (name.size() >= 2 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 24) return platform::vk::F1 + n - 1;
    }
    return 0;
}

// The combo box of each timing parameter of the weapon parameters dialog.
const char* parameterCombo(const std::string& name) {
    static const std::map<std::string, const char*> kCombos = {
        {"FoilHitDur", ctl::cboFoilHitDur},
        {"FoilBlockTime", ctl::cboFoilBlockTime},
        {"EpeeHitDur", ctl::cboEpeeHitDur},
        {"EpeeBlockTime", ctl::cboEpeeBlockTime},
        {"SaberDur", ctl::cboSaberDur},
        {"SaberBlockTime", ctl::cboSaberBlockTime},
        {"SaberWhipOverFrom", ctl::cboSaberWhipOverFrom},
        {"SaberWhipOverTill", ctl::cboSaberwhipOverTill},
        {"TimeExpDelay", ctl::cboTimeExpDelay},
        {"ResetDelay", ctl::cboResetDelay},
        {"AutoWeaponDelay", ctl::cboAutoWeaponDelay},
        {"PeriodLength", ctl::cboPeriodLength},
    };
    auto it = kCombos.find(name);
    return it == kCombos.end() ? nullptr : it->second;
}

// Prints every change of the watched scoreboard state, stamped with the sample clock.
class Watcher {
public:
    Watcher(QorMain& m, platform::FakePlatform& fake, Screens& screens)
        : m_(m), fake_(fake), screens_(screens) {
        snapshot(values_);
    }

    void flush() {
        deviceWrites();
        std::vector<std::pair<std::string, std::string>> now;
        snapshot(now);
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i].second == values_[i].second) continue;
            print(now[i].first + " " + now[i].second);
            values_[i].second = now[i].second;
        }
    }

    void print(const std::string& line) { std::printf("%u %s\n", m_.TimeBase.SampleClock, line.c_str()); }

private:
    void snapshot(std::vector<std::pair<std::string, std::string>>& out) {
        out.clear();
        auto flag = [&](const char* name, bool v) { out.emplace_back(name, v ? "1" : "0"); };
        flag("LeftValidLit", m_.Lights.LeftValidLit);
        flag("RightValidLit", m_.Lights.RightValidLit);
        flag("LeftOffTargetLit", m_.Lights.LeftOffTargetLit);
        flag("RightOffTargetLit", m_.Lights.RightOffTargetLit);
        flag("LeftFaultLit", m_.Lights.LeftFaultLit);
        flag("RightFaultLit", m_.Lights.RightFaultLit);
        flag("LeftBlockingLit", m_.Lights.LeftBlockingLit);
        flag("RightBlockingLit", m_.Lights.RightBlockingLit);
        for (const char* label : {ctl::lblFlickLtOn, ctl::lblFlickLtOff, ctl::lblFlickRtOff, ctl::lblFlickRtOn,
                                  ctl::lblScore_Left, ctl::lblScore_Right})
            out.emplace_back(label, m_.board(label).caption().toStdString());
        out.emplace_back("clock", (m_.board(ctl::lblMins).caption() + m_.board(ctl::lblColon).caption() +
                                   m_.board(ctl::lblSecs).caption())
                                      .toStdString());
        flag("ClockHalted", m_.Clock.ClockHalted);
        out.emplace_back("Weapon", std::to_string(m_.Bout.Weapon));
        out.emplace_back("CardLeft", std::to_string(m_.Bout.CardLeft));
        out.emplace_back("CardRight", std::to_string(m_.Bout.CardRight));
        out.emplace_back("NumPeriods", std::to_string(m_.Bout.NumPeriods));
        out.emplace_back("CurrentPeriod", std::to_string(m_.Bout.CurrentPeriod));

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
        flag("GetCodeEnabled", getCode && getCode->enabled());
        for (const char* box : {"chkOnlyThisRemote", "chkNetRemote"}) {
            ui::Control* c = remote ? remote->find(box) : nullptr;
            out.emplace_back(box, std::to_string(c ? c->value() : 0));
        }
        flag("NetRemoteAllowed", m_.Devices.NetRemoteAllowed != 0);
        out.emplace_back("USBRemotes", std::to_string(m_.Input.USBRemotes));
        out.emplace_back("LptPort", hex(m_.Devices.LptPort));
        // The screens' windows.
        HelpPages* help = screens_.helpPages();
        out.emplace_back("help", help && help->shownPage() ? help->shownPage() : "-");
        flag("about", screens_.aboutBox() && screens_.aboutBox()->visible());
        flag("diagnostics", screens_.diagnosticsVisible());
        std::string lit;
        if (screens_.diagnostics())
            for (const std::string& line : screens_.diagnostics()->litLines()) lit += (lit.empty() ? "" : ",") + line;
        out.emplace_back("lines", lit.empty() ? "-" : lit);
        ConfirmDialog* confirm = screens_.confirmDialog();
        out.emplace_back("confirm", confirm && confirm->visible() ? std::to_string(m_.Dialogs.ConfirmType) : "-");
    }

    static std::string hex(int v, int digits = 1) {
        char text[16];
        std::snprintf(text, sizeof text, "%0*X", digits, unsigned(v));
        return text;
    }

    // What the program wrote to the parallel ports and the FTDI devices since the last flush.
    void deviceWrites() {
        const auto& lpt = fake_.parallelPort.writes;
        for (; lptSeen_ < lpt.size(); ++lptSeen_)
            print("lpt " + hex(lpt[lptSeen_].first) + " " + hex(lpt[lptSeen_].second, 2));
        size_t n = 0;
        usbSeen_.resize(fake_.ftdi.devices.size());
        for (const platform::FakeFtdiDevice& d : fake_.ftdi.devices) {
            for (; usbSeen_[n] < d.writes.size(); ++usbSeen_[n]) {
                const std::vector<uint8_t>& bytes = d.writes[usbSeen_[n]];
                const bool printable =
                    std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b >= 0x21 && b < 0x7F && b != '"'; });
                std::string text;
                if (printable) {
                    text = "\"" + std::string(bytes.begin(), bytes.end()) + "\"";
                } else {
                    for (uint8_t b : bytes) text += (text.empty() ? "" : " ") + hex(b, 2);
                }
                print("usb " + std::to_string(n + 1) + " " + text);
            }
            ++n;
        }
    }

    QorMain& m_;
    platform::FakePlatform& fake_;
    Screens& screens_;
    size_t lptSeen_ = 0;
    std::vector<size_t> usbSeen_;
    std::vector<std::pair<std::string, std::string>> values_;
};

class ScriptRunner {
public:
    ScriptRunner(std::istream& in, platform::FakePlatform& fake, platform::FakeHidBox& box, Qor2Program& program,
                 Watcher& watcher)
        : in_(in), fake_(fake), box_(box), program_(program), m_(program.main()), watcher_(watcher) {}

    // Called at every processing of window events: finishes the running command and starts the next.
    void step() {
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
    bool finished() {
        switch (waiting_) {
        case Wait::None: return true;
        case Wait::Box:
            if (box_.scriptLength() != 0) return false;
            break;
        case Wait::Time:
            if (m_.GetMilliseconds() - since_ < waitMs_) return false;
            break;
        case Wait::Key:
            if (m_.GetMilliseconds() - since_ < waitMs_) return false;
            fake_.keyboard.release(key_);
            break;
        }
        waiting_ = Wait::None;
        return true;
    }

    void fail(const std::string& why) {
        std::fprintf(stderr, "line %d: %s\n", lineNumber_, why.c_str());
        failed_ = true;
    }

    void next() {
        std::string line;
        if (!std::getline(in_, line)) {
            prime();
            flushPairs();
            done_ = true;
            endProgram();
            return;
        }
        ++lineNumber_;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string command;
        if (!(words >> command)) return;

        if (command != "report") prime();
        if (command != "samples") flushPairs();

        if (command == "weapon") {
            std::string name;
            words >> name;
            const int wanted = name == "foil" ? weapon::Foil : name == "epee" ? weapon::Epee
                             : name == "sabre" || name == "saber" ? weapon::Sabre : -1;
            if (wanted < 0) return fail("unknown weapon " + name);
            program_.roles().scores->setWeapon(wanted);
        } else if (command == "param") {
            std::string name, value;
            words >> name >> value;
            const char* combo = parameterCombo(name);
            if (!combo) return fail("unknown parameter " + name);
            m_.Windows.frmTimeDefaults->ctl(combo).setText(QString::fromStdString(value));
            auto& done = m_.Windows.frmTimeDefaults->ctl(ctl::cmdDefaultsDone);
            if (done.onClick) done.onClick();
        } else if (command == "report") {
            int pairs = 0;
            if (!(words >> pairs) || pairs < 1 || pairs > 64) return fail("report needs 1 to 64 pairs");
            if (primed_) return fail("report must come before the other commands");
            box_.reportLength = 3 + 2 * pairs;
        } else if (command == "samples") {
            std::string left, right;
            long count = 0;
            words >> left >> right >> count;
            char* endL = nullptr;
            char* endR = nullptr;
            const long l = std::strtol(left.c_str(), &endL, 16);
            const long r = std::strtol(right.c_str(), &endR, 16);
            if (left.size() != 2 || right.size() != 2 || *endL || *endR || count < 1)
                return fail("samples needs two hex bytes and a count");
            // Whole reports go to the box now; a part report waits for the next samples, or is
            // filled up with its last pair (the lines keep their state) by any other command.
            pending_.insert(pending_.end(), size_t(count), {uint8_t(l), uint8_t(r)});
            const size_t whole = pending_.size() / size_t(pairsPerReport()) * size_t(pairsPerReport());
            if (whole > 0) {
                box_.queuePairs({pending_.begin(), pending_.begin() + long(whole)});
                pending_.erase(pending_.begin(), pending_.begin() + long(whole));
            }
            waiting_ = Wait::Box;
        } else if (command == "key") {
            std::string name;
            words >> name;
            key_ = keyByName(name);
            if (!key_) return fail("unknown key " + name);
            fake_.keyboard.press(key_);
            typeIntoDialog(key_);
            // A key is acted on in the first polling turn more than 120 ms after it.
            since_ = m_.GetMilliseconds();
            waitMs_ = 130;
            waiting_ = Wait::Key;
        } else if (command == "wait") {
            int ms = 0;
            if (!(words >> ms) || ms < 0) return fail("wait needs milliseconds");
            since_ = m_.GetMilliseconds();
            waitMs_ = ms;
            waiting_ = Wait::Time;
        } else if (command == "quit") {
            endProgram();
        } else if (command == "layout") {
            printLayout();
        } else if (command == "shift") {
            std::string how;
            words >> how;
            if (how == "down")
                fake_.keyboard.press(platform::vk::Shift);
            else if (how == "up")
                fake_.keyboard.release(platform::vk::Shift);
            else
                return fail("shift needs down or up");
        } else if (command == "password") {
            std::string text;
            std::getline(words >> std::ws, text);
            password_ = QString::fromStdString(text);
        } else if (peripheralCommand(command, words)) {
        } else {
            fail("unknown command " + command);
        }
    }

    int pairsPerReport() const { return (box_.reportLength - 3) / 2; }

    void printLayout() {
        Screens& screens = program_.screens();
        const ChooseRez* chooser = screens.chooser();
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
            if (f->formName() == name || (name == "board" && f->has(ctl::lblScore_Left))) return f;
        }
        return nullptr;
    }

    // A shown dialog that acts on window keys gets the key as the window system would give it.
    static void typeIntoDialog(int vk) {
        QString text;
        int key = 0;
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
                out += char(std::stoi(text.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                out += text[++i];
            }
        }
        return out;
    }

    ui::Form* formByName(const std::string& name) {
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
            if (description.empty()) fail("ftdi needs a description");
            else fake_.ftdi.attach(description);
        } else if (command == "unplug") {
            size_t n = 0;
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
                if (d.description == "FT232R USB UART" && d.attached && !receiver) receiver = &d;
            }
            if (!receiver) fail("no remote receiver attached (ftdi FT232R USB UART)");
            else receiver->send(unescape(rest(words)));
        } else if (command == "click" || command == "set" || command == "text" || command == "tick") {
            std::string formName, controlName;
            words >> formName >> controlName;
            ui::Form* form = formByName(formName);
            if (!form) return fail("unknown form " + formName), true;
            ui::Control& c = form->ctl(controlName);
            if (command == "click") {
                click(c);
            } else if (command == "tick") {
                if (c.onTick) c.onTick();
            } else if (command == "text") {
                c.setText(QString::fromStdString(rest(words)));
            } else {
                int value = 0;
                if (!(words >> value)) return fail("set needs a number"), true;
                if (c.kind() == ui::Kind::Combo || c.kind() == ui::Kind::List) c.setListIndex(value);
                else c.setValue(value);
            }
        } else if (command == "showfile") {
            const std::string name = rest(words);
            watcher_.flush();
            QFile file(m_.Paths.DataPath + QString::fromStdString(name));
            if (!file.open(QIODevice::ReadOnly)) {
                watcher_.print("file " + name + ": (none)");
            } else {
                for (QByteArray line : file.readAll().split('\n')) {
                    if (line.endsWith('\r')) line.chop(1);
                    if (line.isEmpty()) continue;
                    watcher_.print("file " + name + ": " + line.toStdString());
                }
            }
        } else {
            return false;
        }
        return true;
    }

    // A click as the user's: a check box or option button changes its value, which runs its
    // handler; other controls run their click handler.
    static void click(ui::Control& c) {
        if (c.kind() == ui::Kind::CheckBox) c.setValue(c.value() == 1 ? 0 : 1);
        else if (c.kind() == ui::Kind::Option) c.setValue(1);
        else if (c.onClick) c.onClick();
    }

    void flushPairs() {
        if (pending_.empty()) return;
        box_.queuePairs(pending_);
        pending_.clear();
    }

    // Until the script says otherwise the box reports both foils at rest.
    void prime() {
        if (primed_) return;
        primed_ = true;
        box_.queueSamples(0x04, 0x10, pairsPerReport());
    }

    void endProgram() {
        // A running clock refuses the quit; the script is over all the same.
        program_.quit();
        done_ = true;
    }

    enum class Wait { None, Box, Time, Key };

    std::istream& in_;
    platform::FakePlatform& fake_;
    platform::FakeHidBox& box_;
    Qor2Program& program_;
    QorMain& m_;
    Watcher& watcher_;
    Wait waiting_ = Wait::None;
    int32_t since_ = 0;
    int32_t waitMs_ = 0;
    int key_ = 0;
    bool primed_ = false;
    std::vector<platform::FakeHidBox::SamplePair> pending_;
    int lineNumber_ = 0;
    bool busy_ = false;
    bool done_ = false;
    bool failed_ = false;
    QString password_;
};

// The set-up lines at the head of a script, applied before the start-up.
struct SetUp {
    QSize screen{1920, 1080};
    QRect workArea;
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
        rest << (inSetUp ? std::string() : line) << '\n';
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A name that no form has is a mistake in the code: the script fails instead of going on.
    ui::setMissingControlPolicy(ui::MissingControl::Throw);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);

    QString dataFiles;
    const char* scriptName = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--data" && i + 1 < argc) dataFiles = QString::fromLocal8Bit(argv[++i]);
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

    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("data/sounds"));
    QDir(folder.path()).mkpath(QStringLiteral("data/graphics"));
    if (!dataFiles.isEmpty()) {
        const QDir from(dataFiles);
        for (const QString& name : from.entryList(QDir::Files))
            QFile::copy(from.filePath(name), folder.path() + QStringLiteral("/data/") + name);
    }

    platform::FakePlatform fake;
    fake.osInfo.folder = folder.path().toStdString();
    platform::FakeHidBox box(fake.clock);
    fake.setHidBox(&box);
    fake.parallelPort.ports = {0x378, 0x278, 0x3BC};

    const std::string programFolder = folder.path().toStdString() + "/";
    for (const std::string& f : setUp.existing)
        fake.launcher.existingFiles.push_back(f.find('/') == std::string::npos ? programFolder + f : f);

    Qor2Program program(fake.platform());
    QorMain& m = program.main();
    // The screen and the stored layout choice (in the program's own temporary folder).
    FixedDisplay display(setUp.screen);
    if (setUp.workArea.isValid()) display.work = setUp.workArea;
    program.screens().setDisplay(display);
    const QString storedChoice = QDir(folder.path()).filePath(QStringLiteral("RezDefault.qor"));
    program.screens().setStoredChoicePath(storedChoice);
    if (setUp.stored) choice::writeStoredChoice(storedChoice, QString::fromStdString(*setUp.stored));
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
    fake.pump.onProcess = nullptr;

    Watcher watcher(m, fake, program.screens());
    auto callout = [&watcher](const std::string& call) {
        static const char* const kShown[] = {"sound ", "stop ", "packet ", "event ", "replay "};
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
    program.devices().ports().onRemoteKey = [&watcher](int vk) {
        watcher.flush();
        watcher.print("remotekey " + std::to_string(vk));
    };
    m.sampleObserver = [&watcher] { watcher.flush(); };

    ScriptRunner runner(script, fake, box, program, watcher);
    program.screens().passwordPrompt = [&runner](const QString&, const QString&) { return runner.password(); };
    // The launcher's calls, with the program folder left out.
    size_t logged = fake.log.calls.size();
    auto launches = [&] {
        for (; logged < fake.log.calls.size(); ++logged) {
            std::string call = fake.log.calls[logged];
            if (call.rfind("start ", 0) != 0 && call != "powerOff") continue;
            if (auto at = call.find(programFolder); at != std::string::npos) call.erase(at, programFolder.size());
            watcher.flush();
            watcher.print(call);
        }
    };
    fake.pump.onProcess = [&] {
        watcher.flush();
        launches();
        runner.step();
    };
    while (!m.ended()) m.boutLoopPass();
    watcher.flush();
    launches();
    if (!runner.done()) watcher.print("ended");
    return runner.failed() ? 1 : 0;
}
