// The state of the 256 virtual keys as the programs poll it: whether each key is down, and
// whether it was pressed since the last query of that key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor::platform {

class KeyStateTable {
public:
    void press(int vk) {
        if (vk <= 0 || vk > 255) return;
        down_[std::size_t(vk)] = true;
        pressed_[std::size_t(vk)] = true;
    }
    void release(int vk) {
        if (vk <= 0 || vk > 255) return;
        down_[std::size_t(vk)] = false;
    }
    // Bit 0x8000: down; bit 1: pressed since the previous query. The query clears the pressed bit.
    uint16_t query(int vk) {
        if (vk < 0 || vk > 255) return 0;
        uint16_t state = down_[std::size_t(vk)] ? 0x8000 : 0;
        if (pressed_[std::size_t(vk)]) state |= 1;
        pressed_[std::size_t(vk)] = false;
        return state;
    }
    bool isDown(int vk) const { return vk >= 0 && vk <= 255 && down_[std::size_t(vk)]; }
    // Forgets every pending press.
    void flush() { pressed_.fill(false); }
    // Every key counts as released (keys let go while another program had the keyboard).
    void releaseAll() { down_.fill(false); }

private:
    std::array<bool, 256> down_{};
    std::array<bool, 256> pressed_{};
};

}  // namespace qor::platform
