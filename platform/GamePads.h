// Game controllers (game pads, joysticks) as the programs read them: a list of the attached
// devices, and the state of an open one in a joystick record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qor::platform {

// One reading of a controller, in the joystick record's conventions:
//   - axes and sliders from 0 to 65535, 32768 at the centre (an axis the device lacks reads 32768);
//   - a point-of-view hat in hundredths of a degree clockwise from straight ahead (0 up, 9000
//     right, 18000 down, 27000 left, the diagonals between), -1 while centred or absent;
//   - a button's byte has bit 7 set (0x80) while it is pressed.
struct JoystickState {
    static constexpr int32_t Centre = 32768;
    static constexpr int32_t PovCentred = -1;
    // X, Y, Z, X rotation, Y rotation, Z rotation.
    std::array<int32_t, 6> axes{Centre, Centre, Centre, Centre, Centre, Centre};
    std::array<int32_t, 2> sliders{Centre, Centre};
    std::array<int32_t, 4> pov{PovCentred, PovCentred, PovCentred, PovCentred};
    std::array<uint8_t, 32> buttons{};
};

struct GamePads {
    // One attached controller as the enumeration sees it.
    struct Device {
        std::string instance;  // identifies this attachment of the device until it is unplugged
        std::string name;      // the name the device gives itself
        uint16_t vendor = 0;
        uint16_t product = 0;
    };

    virtual ~GamePads() = default;

    // The attached game controllers, in the system's order.
    virtual std::vector<Device> attached() = 0;
    // Opens the controller of that instance; a handle above 0, or 0 when it cannot be opened.
    virtual int open(const std::string& instance) = 0;
    virtual void close(int handle) = 0;
    // The device's own name; empty for an unknown handle.
    virtual std::string name(int handle) = 0;
    // Takes in what the devices reported since the last call. Never waits.
    virtual void update() = 0;
    // The state as of the last update(); false when the device is gone or cannot be read.
    virtual bool read(int handle, JoystickState& state) = 0;
};

}  // namespace qor::platform
