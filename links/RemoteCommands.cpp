#include "links/RemoteCommands.h"

#include "links/ClientPackets.h"
#include "links/NetServer.h"
#include "platform/Platform.h"

#include <cmath>
#include <optional>

namespace qor {

namespace {

constexpr char kSeparator = 1;

// A whole number, spaces around it allowed; nothing else.
std::optional<int> wholeNumber(const QByteArray& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<int> digits(const QByteArray& text) {
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return text.isEmpty() ? std::nullopt : std::optional<int>(text.toInt());
}

// The commands that stand for a key.
struct KeyCommand {
    const char* word;
    int vk;
};
constexpr KeyCommand kKeyCommands[] = {
    {"Mute", 81},          {"Reset", 71},         {"Left+", 37},           {"Go", 13},
    {"Right+", 39},        {"Left-", 122},        {"Right-", 123},         {"1 Min Rest", 113},
    {"3 Min Rest", 114},   {"10 Min Rest", 121},  {"Card Left", 188},      {"Card Right", 190},
    {"1 Period", 49},      {"2 Periods", 50},     {"3 Periods", 51},       {"Flip Sides", 70},
    {"Reset Clock Only", 84}, {"Manual Priority", 80}, {"Manual Period", 74}, {"Diagnostic View", 86},
    {"Self-Start", 67},    {"Big-Small", 38},     {"EIDs", 40},            {"ShowTeam", 52},
    {"BreakAt", 54},
};

}  // namespace

RemoteCommands::RemoteCommands(NetServer& server, RemoteActions& actions, platform::Launcher& launcher)
    : server_(server), actions_(actions), launcher_(launcher) {}

void RemoteCommands::ProcessRemoteCommands(QByteArray text, int slot) {
    // Every command of the message is obeyed; the message's size bounds the work.
    for (;;) {
        if (text.isEmpty()) return;
        // Without the operator's permission only a lone request for control is answered.
        if (!server_.NetRemoteAllowed() && text != "RemoteAuth") return;
        const int cut = text.indexOf(kSeparator);
        const QByteArray command = cut < 0 ? text : text.left(cut);
        text = cut < 0 ? QByteArray() : text.mid(cut + 1);
        const bool holder = slot == server_.RemoteSocket();
        if (holder) server_.RestartIdleTimer();
        if (!holder && command != "RemoteAuth") return;
        act(command, slot);
        // A command may have ended the connection (a quit closes every one): the rest is dropped.
        if (!server_.slots().connected(slot)) return;
    }
}

void RemoteCommands::act(const QByteArray& command, int slot) {
    for (const KeyCommand& k : kKeyCommands) {
        if (command == k.word) {
            actions_.pressKey(k.vk);
            return;
        }
    }
    if (command.startsWith("Volume")) {
        const auto level = wholeNumber(command.mid(6));
        if (level && *level >= 0 && *level <= 10) actions_.setVolume(*level);
    } else if (command.startsWith("Move")) {
        // A field that is missing or does not read as a whole number counts as 0.
        const int dx = wholeNumber(command.mid(4, 5)).value_or(0), dy = wholeNumber(command.mid(9, 5)).value_or(0);
        const bool tall = actions_.tallScoreboard();
        // Half-way values go to the even neighbour.
        const auto scale = [tall](int v) { return tall ? int(std::nearbyint(v * 1.5)) : v; };
        actions_.movePointer(scale(dx), scale(dy));
    } else if (command.startsWith("SetClock")) {
        setClock(command.mid(8));
    } else if (command == "Foil") {
        actions_.selectWeapon(0);
    } else if (command == "Epee") {
        actions_.selectWeapon(1);
    } else if (command == "Saber") {
        actions_.selectWeapon(2);
    } else if (command == "Auto Score Epee") {
        actions_.toggleAutoEpee();
    } else if (command == "Auto-Weapon") {
        actions_.toggleAutoWeapon();
    } else if (command == "Auto-Mute") {
        actions_.toggleAutoMute();
    } else if (command == "ResetTeam") {
        if (actions_.teamMode()) actions_.pressKey(84);
    } else if (command == "SetTeam") {
        actions_.setTeam();
    } else if (command == "Tap-Click") {
        actions_.tapClick();
    } else if (command == "Shut-Off PC") {
        haltRunningClock();
        actions_.saveStatusFile();
        launcher_.powerOff();
    } else if (command == "SwitchQOR") {
        haltRunningClock();
        // The display program starts only when the quit goes ahead, so that two scoreboards never
        // run at once; the quit only when it started.
        const std::string path = actions_.displayProgramPath();
        if (actions_.clockHalted() && launcher_.fileExists(path) && launcher_.start(path, {}))
            actions_.quitProgram();
    } else if (command == "QuitQOR") {
        haltRunningClock();
        actions_.quitProgram();
    } else if (command == "RemoteAuth") {
        server_.SendClientPacket(packet_type::AuthReply, slot);
    }
    // "Null" and every other text: nothing.
}

void RemoteCommands::haltRunningClock() {
    if (!actions_.clockHalted()) actions_.startStopClock();
}

// M:SS.FF: one minute digit, two second digits, two digits of hundredths; the separators are not
// looked at.
void RemoteCommands::setClock(const QByteArray& argument) {
    if (argument.size() < 7) return;
    const auto m = digits(argument.mid(0, 1)), ss = digits(argument.mid(2, 2)), ff = digits(argument.mid(5, 2));
    if (!m || !ss || !ff) return;
    actions_.setClock(*m * 60000 + *ss * 1000 + *ff * 10);
    server_.SendClientPacket(packet_type::Clock, 255);
}

}  // namespace qor
