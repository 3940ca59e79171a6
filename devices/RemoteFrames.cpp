#include "devices/RemoteFrames.h"

#include "platform/Platform.h"

namespace qor::devices {

namespace {

bool isHex(char c, bool upperOnly) {
    if (c >= '0' && c <= '9') return true;
    if (c >= 'A' && c <= 'F') return true;
    return !upperOnly && c >= 'a' && c <= 'f';
}

}  // namespace

std::optional<RemoteFrame> decodeRemoteFrame(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 31) text.remove_prefix(1);
    std::string_view frame = text.substr(0, 7);
    while (!frame.empty() && frame.front() == ' ') frame.remove_prefix(1);
    while (!frame.empty() && frame.back() == ' ') frame.remove_suffix(1);
    if (frame.size() < 7 || frame[0] != 'N') return std::nullopt;
    // A frame garbled on the way (noise, a character lost) is dropped whole rather than read as
    // another remote or another button.
    if (!isHex(frame[1], false) || !isHex(frame[2], false) || !isHex(frame[5], true) || !isHex(frame[6], true))
        return std::nullopt;
    return RemoteFrame{std::string(frame.substr(1, 2)), std::string(frame.substr(5, 2))};
}

int remoteButtonKey(std::string_view code, const RemoteKeyState& state, int& assignable) {
    namespace vk = platform::vk;
    assignable = 0;
    struct Entry {
        const char* code;
        int key;
        bool needsScoreboard;
    };
    static constexpr Entry kMap[] = {
        {"00", 'Q', false},          {"02", 'G', false},         {"06", vk::Left, true},
        {"08", vk::Right, true},     {"09", vk::OemComma, true}, {"0A", vk::Return, false},
        {"0B", vk::OemPeriod, true}, {"0C", vk::F1 + 10, true},  {"0E", vk::F1 + 11, true},
        {"18", vk::F1 + 1, false},   {"1A", vk::F1 + 9, false},  {"1B", 'W', false},
        {"1C", 'E', false},          {"1D", '0', false},         {"1E", 'M', false},
        {"1F", 'D', false},          {"20", 'S', false},
    };
    for (const Entry& e : kMap) {
        if (code != e.code) continue;
        return e.needsScoreboard && !state.scoreboardActive ? 0 : e.key;
    }
    // Flip sides on the scoreboard; in a dialog the next control.
    if (code == "19") return state.scoreboardActive ? 'F' : vk::Tab;
    static constexpr const char* kAssignable[] = {"0F", "10", "11", "12", "13", "14", "15", "16", "17"};
    for (int k = 0; k < 9; ++k) {
        if (code == kAssignable[k]) {
            assignable = 15 + k;
            return 0;
        }
    }
    return 0;
}

const char* remoteFunctionText(int index) {
    static constexpr const char* kTexts[remotefn::Count] = {
        "- None -",           "Self-Start",         "Auto Weapon",       "Auto Score Epee",
        "Big/Small Lights",   "Enhanced Information Displays",           "Help Screens",
        "Reset Time/Team",    "Volume Up",          "Volume Down",       "Quit QOR",
        "Replay Mode",        "Replay F. Adv",      "Replay F. Rev",     "Replay First Event",
        "Replay End Event",   "Replay Prev Halt",   "Replay Next Halt",  "Replay Play",
        "Exit and Shut-down Windows!",              "Switch to Tarko!",  "Auto Mute On/Off",
        "Switch to Qortel",   "Diagnostic View",    "Toggle WiFi Remote", "Show Team",
        "Break At on/off",    "Team Mode on/off",   "Non-Combativity",
    };
    return index >= 0 && index < remotefn::Count ? kTexts[index] : "";
}

}  // namespace qor::devices
