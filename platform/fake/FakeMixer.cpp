/*
 * Keeps the offered controls by line and type. Control ids are handed out as indexes into a list
 * of found controls, so setValue() can record which line and type each write went to.
 */
#include "platform/fake/FakeMixer.h"

#include <cstddef>

namespace qor::platform {

bool FakeMixer::open(int device) {
    open_ = device >= 0 && device < devices;
    return open_;
}

void FakeMixer::offer(Line line, ControlType type, int minimum, int maximum) {
    offered_[{line, type}] = {minimum, maximum};
}

bool FakeMixer::findControl(Line line, ControlType type, Control& out) {
    if (!open_) return false;
    const auto it = offered_.find({line, type});
    if (it == offered_.end()) return false;
    // Each find appends a new entry, so finding the same control twice gives it two ids.
    ids_.push_back({line, type});
    out.id = int(ids_.size()) - 1;
    out.minimum = it->second.first;
    out.maximum = it->second.second;
    return true;
}

bool FakeMixer::setValue(const Control& control, int value) {
    if (!open_ || control.id < 0 || std::size_t(control.id) >= ids_.size()) return false;
    const auto& [line, type] = ids_[std::size_t(control.id)];
    writes.push_back({line, type, value});
    return true;
}

int FakeMixer::close() {
    ++closes;
    // Closing a mixer that is not open still counts the close and returns 1.
    if (!open_) return 1;
    open_ = false;
    return 0;
}

}  // namespace qor::platform
