/*
 * Lists, opens and reads joysticks through SDL's joystick calls. start sets up the subsystem on
 * first use from attached or open and remembers a failure, so it is never retried. attached
 * reports each device with its SDL instance ID in decimal, and open takes that same string and
 * returns a handle from a counter that starts at 1, with 0 meaning failure. update refreshes SDL's
 * device state once, then read copies the axes, hats and buttons of one handle into a
 * JoystickState.
 */
#include "platform/linux/SdlGamePads.h"

#include <SDL.h>

namespace qor::platform {

// Only the low four bits count. A value that is no single direction, such as 0 or up+down (5), is
// centred. The angles run clockwise from up in hundredths of a degree, so right is 9000.
int32_t povFromHat(uint8_t hat) {
    switch (hat & 0x0F) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return JoystickState::PovCentred;
    }
}

// Every device still open is closed before the subsystem goes, and the subsystem is quit only if
// start succeeded.
SdlGamePads::~SdlGamePads() {
    for (auto& [handle, joystick] : open_) SDL_JoystickClose(joystick);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool SdlGamePads::start() {
    if (started_) return true;
    // A failed start is final: later calls return false without asking SDL again.
    if (failed_) return false;
    // The program handles its own signals; SDL must not take them over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        failed_ = true;
        return false;
    }
    // The devices are read by update(), not through SDL's event queue, which nothing empties.
    SDL_JoystickEventState(SDL_IGNORE);
    started_ = true;
    return true;
}

std::vector<GamePads::Device> SdlGamePads::attached() {
    std::vector<Device> list;
    if (!start()) return list;
    SDL_JoystickUpdate();
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        Device d;
        d.instance = std::to_string(SDL_JoystickGetDeviceInstanceID(i));
        const char* n = SDL_JoystickNameForIndex(i);
        d.name = n ? n : "";
        d.vendor = SDL_JoystickGetDeviceVendor(i);
        d.product = SDL_JoystickGetDeviceProduct(i);
        list.push_back(std::move(d));
    }
    return list;
}

int SdlGamePads::open(const std::string& instance) {
    if (!start()) return 0;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        // Devices are matched by instance ID rather than by index, because indices can shift
        // between attached() and open() as devices come and go.
        if (std::to_string(SDL_JoystickGetDeviceInstanceID(i)) != instance) continue;
        SDL_Joystick* joystick = SDL_JoystickOpen(i);
        if (!joystick) return 0;
        // Handles are never reused. Opening the same device twice gives two handles, each needing
        // its own close.
        const int handle = nextHandle_++;
        open_[handle] = joystick;
        return handle;
    }
    return 0;
}

void SdlGamePads::close(int handle) {
    const auto it = open_.find(handle);
    if (it == open_.end()) return;
    SDL_JoystickClose(it->second);
    open_.erase(it);
}

std::string SdlGamePads::name(int handle) {
    const auto it = open_.find(handle);
    if (it == open_.end()) return {};
    const char* n = SDL_JoystickName(it->second);
    return n ? n : "";
}

void SdlGamePads::update() {
    if (started_ && !open_.empty()) SDL_JoystickUpdate();
}

bool SdlGamePads::read(int handle, JoystickState& state) {
    const auto it = open_.find(handle);
    if (it == open_.end()) return false;
    SDL_Joystick* j = it->second;
    // For an unplugged device the answer is false and `state` is left as it was.
    if (!SDL_JoystickGetAttached(j)) return false;
    // Resetting first keeps the defaults in every axis, hat and button the device lacks.
    state = JoystickState{};
    const int axes = SDL_JoystickNumAxes(j);
    for (int i = 0; i < axes && i < 8; ++i) {
        // SDL's range of -32768..32767 is shifted to 0..65535, so a centred axis reads 32768.
        const int32_t v = int32_t(SDL_JoystickGetAxis(j, i)) + 32768;
        // The first six axes fill `axes` and the seventh and eighth fill `sliders`; any beyond the
        // eighth are ignored.
        if (i < 6) state.axes[size_t(i)] = v;
        else state.sliders[size_t(i - 6)] = v;
    }
    const int hats = SDL_JoystickNumHats(j);
    for (int i = 0; i < hats && i < 4; ++i) state.pov[size_t(i)] = povFromHat(SDL_JoystickGetHat(j, i));
    const int buttons = SDL_JoystickNumButtons(j);
    // A pressed button reads 0x80 and a released one 0; at most 32 buttons are read.
    for (int i = 0; i < buttons && i < 32; ++i) state.buttons[size_t(i)] = SDL_JoystickGetButton(j, i) ? 0x80 : 0;
    return true;
}

}  // namespace qor::platform
