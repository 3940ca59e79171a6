/*
 * Keeps fake game pads in a map keyed by instance text, with a separate vector holding attach
 * order so attached() lists pads in the order they were plugged in. Opening a pad hands out an
 * integer handle that maps back to its instance. name() and read() go through that handle map and
 * then the pad map, so handles to a detached pad stay listed but no longer resolve.
 */
#include "platform/fake/FakeGamePads.h"

#include <algorithm>

namespace qor::platform {

std::vector<GamePads::Device> FakeGamePads::attached() {
    std::vector<Device> list;
    for (const auto& instance : order_) list.push_back(pads_.at(instance).device);
    return list;
}

std::string FakeGamePads::attach(const std::string& name, uint16_t vendor, uint16_t product) {
    // Instance texts count up from "pad1" and are never reused, even after a detach.
    const std::string instance = "pad" + std::to_string(next_++);
    pads_[instance].device = Device{instance, name, vendor, product};
    order_.push_back(instance);
    return instance;
}

void FakeGamePads::detach(const std::string& instance) {
    pads_.erase(instance);
    order_.erase(std::remove(order_.begin(), order_.end(), instance), order_.end());
}

void FakeGamePads::button(const std::string& instance, int number, bool down) {
    // Button 1 is index 0, and a press is stored as 0x80. at() throws for an unknown instance or a
    // number outside the button array.
    pads_.at(instance).state.buttons.at(size_t(number - 1)) = down ? 0x80 : 0;
}

int FakeGamePads::open(const std::string& instance) {
    const auto it = pads_.find(instance);
    if (it == pads_.end() || !it->second.opens) return 0;
    // Handles start at 1, so the 0 returned on failure never names an open pad.
    const int handle = nextHandle_++;
    handles_[handle] = instance;
    return handle;
}

void FakeGamePads::close(int handle) { handles_.erase(handle); }

std::string FakeGamePads::name(int handle) {
    const auto h = handles_.find(handle);
    if (h == handles_.end()) return {};
    const auto p = pads_.find(h->second);
    return p == pads_.end() ? std::string() : p->second.device.name;
}

bool FakeGamePads::read(int handle, JoystickState& state) {
    const auto h = handles_.find(handle);
    if (h == handles_.end()) return false;
    const auto p = pads_.find(h->second);
    if (p == pads_.end() || !p->second.readable) return false;
    state = p->second.state;
    return true;
}

std::vector<std::string> FakeGamePads::openInstances() const {
    std::vector<std::string> list;
    for (const auto& [handle, instance] : handles_) list.push_back(instance);
    return list;
}

}  // namespace qor::platform
