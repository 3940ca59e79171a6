// qor2_script: runs a whole qor2 program object on the fake platform and plays a bout script.
//
//   qor2_script [script-file]      (standard input without a file)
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
//   set FORM CONTROL VALUE     sets a control of a window as the operator would: a check box or
//                              option button to 0 or 1, a list or text field to the text VALUE
//                              (e.g. "set frmTimeDefaults cboStripNum 12" moves the network to
//                              strip 12's ports, "set frmSoundGamePad cboReplayUDPport 50110")
//   hold MS                    lets MS milliseconds pass at the pace of the wall clock, so that
//                              network clients outside can connect and talk to the scoreboard
//   await NAME VALUE MS        like hold, until the printed NAME (below) reads VALUE; fails when
//                              it does not within MS milliseconds
//   quit                       quits as the Quit button does
//
// Until the first samples command the box reports 04 10 (both foils at rest); "report" must come
// first when it is used. At the end of the
// script the program quits. Every change is printed as one line, in the order it happens:
//   <SampleClock> <name> <value>
// for the light flags, the four flick indicator captions, the two scores, the clock as shown,
// ClockHalted, Weapon, the two cards, the number of periods and the period, and for every call out of the engine: sound <slot>, stop <slot>,
// packet <type> <cue>, event <index>, replay <kind>. Booleans print as 0 and 1.
// The network prints as well: NetPort (the TCP port of the displays' server; the announcement goes
// to NetPort - 1), NetClients (connected display clients), RemoteSocket (the slot holding network
// remote control, -1 for none), ReplayTCPPort and ReplayUDPPort, and ReplayClients. The network
// listens on QOR_LOCAL_ADDRESS and broadcasts to QOR_BROADCAST_ADDRESS, both 127.0.0.1 unless set.
#include "apps/qor2/Qor2Program.h"
#include "engine/Controls.h"
#include "platform/fake/FakeHidBox.h"
#include "platform/fake/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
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
    Watcher(QorMain& m, NetLinks& net) : m_(m), net_(net) { snapshot(values_); }

    // The value now of a printed name; empty when no such name is printed.
    std::string valueOf(const std::string& name) {
        std::vector<std::pair<std::string, std::string>> now;
        snapshot(now);
        for (const auto& [n, v] : now)
            if (n == name) return v;
        return {};
    }

    void flush() {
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
        out.emplace_back("NetPort", std::to_string(net_.server().tcpPort()));
        out.emplace_back("NetClients", std::to_string(net_.server().slots().connectedCount()));
        out.emplace_back("RemoteSocket", std::to_string(net_.server().RemoteSocket()));
        out.emplace_back("ReplayTCPPort", net_.replayLink().ReplayTCPPort().toStdString());
        out.emplace_back("ReplayUDPPort", net_.replayLink().ReplayUDPPort().toStdString());
        out.emplace_back("ReplayClients", std::to_string(net_.replayLink().slots().connectedCount()));
    }

    QorMain& m_;
    NetLinks& net_;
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
        case Wait::RealTime:
            if (!awaitName_.empty() && watcher_.valueOf(awaitName_) == awaitValue_) break;
            if (real_.elapsed() >= waitMs_) {
                if (!awaitName_.empty()) fail("await " + awaitName_ + " " + awaitValue_ + ": it reads " +
                                              watcher_.valueOf(awaitName_));
                break;
            }
            pace();
            return false;
        }
        awaitName_.clear();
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
        } else if (command == "set") {
            std::string form, control, value;
            words >> form >> control;
            std::getline(words >> std::ws, value);
            ui::Form* f = form == "frmTimeDefaults" ? m_.Windows.frmTimeDefaults
                        : form == "frmSoundGamePad" ? m_.Windows.frmSoundGamePad
                        : form == "frmQORRemote"    ? m_.Windows.frmQORRemote
                        : form == "ScoreboardForm"  ? m_.Windows.ScoreboardForm : nullptr;
            if (!f) return fail("unknown window " + form);
            ui::Control* c = f->find(control);
            if (!c) return fail("no control " + control + " on " + form);
            const QString text = QString::fromStdString(value);
            if (c->kind() == ui::Kind::CheckBox || c->kind() == ui::Kind::Option || c->kind() == ui::Kind::Slider)
                c->setValue(text.toInt());
            else
                c->setText(text);
        } else if (command == "hold" || command == "await") {
            if (command == "await") words >> awaitName_ >> awaitValue_;
            int ms = 0;
            if (!(words >> ms) || ms < 0 || ms > 60000) return fail(command + " needs 0 to 60000 milliseconds");
            real_.start();
            holdStart_ = m_.GetMilliseconds();
            waitMs_ = ms;
            waiting_ = Wait::RealTime;
        } else if (command == "quit") {
            endProgram();
        } else {
            fail("unknown command " + command);
        }
    }

    int pairsPerReport() const { return (box_.reportLength - 3) / 2; }

    // Keeps the program's clock from running ahead of the wall clock while holding: the events
    // that arrive meanwhile (network clients) are processed as they come.
    void pace() {
        const qint64 ahead = qint64(m_.GetMilliseconds() - holdStart_) - real_.elapsed();
        if (ahead > 0) QThread::msleep(unsigned(std::min<qint64>(ahead, 2)));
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

    enum class Wait { None, Box, Time, Key, RealTime };

    std::istream& in_;
    platform::FakePlatform& fake_;
    platform::FakeHidBox& box_;
    Qor2Program& program_;
    QorMain& m_;
    Watcher& watcher_;
    QElapsedTimer real_;
    int32_t holdStart_ = 0;
    std::string awaitName_, awaitValue_;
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
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each line goes out as it is printed, for clients that read it while the bout runs.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Nothing the driver's scoreboard sends leaves the machine unless asked.
    if (qEnvironmentVariableIsEmpty("QOR_BROADCAST_ADDRESS")) qputenv("QOR_BROADCAST_ADDRESS", "127.0.0.1");
    if (qEnvironmentVariableIsEmpty("QOR_LOCAL_ADDRESS")) qputenv("QOR_LOCAL_ADDRESS", "127.0.0.1");
    // A name that no form has is a mistake in the code: the script fails instead of going on.
    ui::setMissingControlPolicy(ui::MissingControl::Throw);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);

    std::ifstream file;
    if (argc > 1) {
        file.open(argv[1]);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 2;
        }
    }
    std::istream& script = argc > 1 ? static_cast<std::istream&>(file) : std::cin;

    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("data/sounds"));
    QDir(folder.path()).mkpath(QStringLiteral("data/graphics"));

    platform::FakePlatform fake;
    fake.osInfo.folder = folder.path().toStdString();
    platform::FakeHidBox box(fake.clock);
    fake.setHidBox(&box);

    Qor2Program program(fake.platform());
    QorMain& m = program.main();
    m.startup();

    Watcher watcher(m, program.network());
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
    m.sampleObserver = [&watcher] { watcher.flush(); };

    ScriptRunner runner(script, fake, box, program, watcher);
    fake.pump.onProcess = [&] {
        watcher.flush();
        runner.step();
    };
    while (!m.ended()) m.boutLoopPass();
    watcher.flush();
    return runner.failed() ? 1 : 0;
}
