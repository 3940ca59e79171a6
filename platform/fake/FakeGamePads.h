// Game controllers for tests: the test attaches pads and moves their buttons, axes and hats.
#pragma once

#include "platform/GamePads.h"

#include <map>
#include <string>
#include <vector>

namespace qor::platform {

class FakeGamePads : public GamePads {
public:
    struct Pad {
        Device device;
        JoystickState state;
        bool opens = true;     // open() succeeds
        bool readable = true;  // read() succeeds
    };

    std::vector<Device> attached() override;
    int open(const std::string& instance) override;
    void close(int handle) override;
    std::string name(int handle) override;
    void update() override { ++updates; }
    bool read(int handle, JoystickState& state) override;

    // Attaches a pad; returns its instance text.
    std::string attach(const std::string& name, uint16_t vendor = 0x046D, uint16_t product = 0xC216);
    void detach(const std::string& instance);
    Pad& pad(const std::string& instance) { return pads_.at(instance); }
    // Presses or releases button 1 to 32.
    void button(const std::string& instance, int number, bool down);

    int updates = 0;
    // The instances opened and not closed yet.
    std::vector<std::string> openInstances() const;

private:
    int next_ = 1;
    int nextHandle_ = 1;
    std::map<std::string, Pad> pads_;
    std::vector<std::string> order_;
    std::map<int, std::string> handles_;
};

}  // namespace qor::platform
