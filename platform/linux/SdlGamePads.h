// Game controllers on SDL2's joystick interface (not its game-controller mapping layer): every
// device the system lists as a joystick, read as raw axes, hats and buttons.
#pragma once

#include "platform/GamePads.h"

#include <map>

struct _SDL_Joystick;

namespace qor::platform {

class SdlGamePads : public GamePads {
public:
    SdlGamePads() = default;
    ~SdlGamePads() override;
    SdlGamePads(const SdlGamePads&) = delete;
    SdlGamePads& operator=(const SdlGamePads&) = delete;

    std::vector<Device> attached() override;
    int open(const std::string& instance) override;
    void close(int handle) override;
    std::string name(int handle) override;
    void update() override;
    bool read(int handle, JoystickState& state) override;

private:
    bool start();

    bool started_ = false;
    bool failed_ = false;
    int nextHandle_ = 1;
    std::map<int, _SDL_Joystick*> open_;
};

// A hat's direction bits (SDL's up 1, right 2, down 4, left 8) as a point-of-view angle.
int32_t povFromHat(uint8_t hat);

}  // namespace qor::platform
