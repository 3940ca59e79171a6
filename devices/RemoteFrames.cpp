/*
 * Turns the receiver's text into a frame, a frame's button code into a number, and that number
 * into a virtual key or an assignable button. decodeRemoteFrame checks only what the given
 * RemoteDecoding asks for. The text form of remoteButtonKey always reads the code with qor2's
 * decoding, then defers to the numeric form, which looks the number up in a fixed table.
 */
#include "devices/RemoteFrames.h"

#include "platform/Platform.h"

namespace qor::devices {

namespace {

// Digits and A-F always pass; a-f pass only when upperOnly is false.
bool isHex(char c, bool upperOnly) {
    if (c >= '0' && c <= '9') return true;
    if (c >= 'A' && c <= 'F') return true;
    return !upperOnly && c >= 'a' && c <= 'f';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

}  // namespace

std::optional<RemoteFrame> decodeRemoteFrame(std::string_view text, const RemoteDecoding& decoding) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) < 31) text.remove_prefix(1);
    // Only seven characters are kept. With trimming, a space at either end makes the frame shorter
    // than seven, and it is then dropped.
    std::string_view frame = text.substr(0, 7);
    if (decoding.trimmed) {
        while (!frame.empty() && frame.front() == ' ') frame.remove_prefix(1);
        while (!frame.empty() && frame.back() == ' ') frame.remove_suffix(1);
    }
    if (frame.size() < 7) return std::nullopt;
    if (decoding.leadingN && frame[0] != 'N') return std::nullopt;
    // A frame garbled on the way (noise, a character lost) is dropped whole rather than read as
    // another remote or another button.
    if (decoding.strictDigits &&
        (!isHex(frame[1], false) || !isHex(frame[2], false) || !isHex(frame[5], true) || !isHex(frame[6], true)))
        return std::nullopt;
    // The id is characters 1-2 and the code is characters 5-6; characters 3-4 are never looked at.
    // For example, "NA1xx0F" gives id "A1" and code "0F".
    return RemoteFrame{std::string(frame.substr(1, 2)), std::string(frame.substr(5, 2))};
}

std::optional<int> remoteCodeNumber(std::string_view code, const RemoteDecoding& decoding) {
    const bool upperOnly = decoding.strictDigits;
    if (code.size() != 2 || !isHex(code[0], upperOnly) || !isHex(code[1], upperOnly)) return std::nullopt;
    // For example, "1A" gives 1*16+10 = 26.
    return hexValue(code[0]) * 16 + hexValue(code[1]);
}

int remoteButtonKey(std::string_view code, const RemoteKeyState& state, int& assignable) {
    assignable = 0;
    // The codes are compared as written: upper-case digits only.
    const std::optional<int> number = remoteCodeNumber(code, qorDeviceProfile().decoding);
    return number ? remoteButtonKey(*number, state, assignable) : 0;
}

int remoteButtonKey(int code, const RemoteKeyState& state, int& assignable) {
    namespace vk = platform::vk;
    assignable = 0;
    struct Entry {
        int code;
        int key;
        bool needsScoreboard;
    };
    static constexpr Entry kMap[] = {
        {0x00, 'Q', false},          {0x02, 'G', false},         {0x06, vk::Left, true},
        {0x08, vk::Right, true},     {0x09, vk::OemComma, true}, {0x0A, vk::Return, false},
        {0x0B, vk::OemPeriod, true}, {0x0C, vk::F1 + 10, true},  {0x0E, vk::F1 + 11, true},
        {0x18, vk::F1 + 1, false},   {0x1A, vk::F1 + 9, false},  {0x1B, 'W', false},
        {0x1C, 'E', false},          {0x1D, '0', false},         {0x1E, 'M', false},
        {0x1F, 'D', false},          {0x20, 'S', false},
    };
    for (const Entry& e : kMap) {
        if (code != e.code) continue;
        // A scoreboard-only button gives 0 while the scoreboard is inactive.
        return e.needsScoreboard && !state.scoreboardActive ? 0 : e.key;
    }
    // Flip sides on the scoreboard; in a dialog the next control.
    if (code == 0x19) return state.scoreboardActive ? 'F' : vk::Tab;
    // Key #1 to Key #9.
    if (code >= 0x0F && code <= 0x17) assignable = code;
    return 0;
}

}  // namespace qor::devices
