/*
 * Keeps a map from handle to window and a list of signalled handles with no repeats. Deliver swaps
 * the list out before it calls anyone, so a signal raised inside a callback waits for the next
 * Deliver.
 */
#include "devices/DxEvents.h"

#include <algorithm>

namespace qor::devices {

int32_t DxEvents::CreateEvent(EventWindow* receiver) {
    if (!receiver) return 0;
    const int32_t id = next_++;
    receivers_[id] = receiver;
    return id;
}

void DxEvents::DestroyEvent(int32_t id) {
    receivers_.erase(id);
    // A pending signal of a destroyed handle is removed too, so it brings no callback.
    pending_.erase(std::remove(pending_.begin(), pending_.end(), id), pending_.end());
}

void DxEvents::SetEvent(int32_t id) {
    if (!receivers_.count(id)) return;
    if (std::find(pending_.begin(), pending_.end(), id) == pending_.end()) pending_.push_back(id);
}

void DxEvents::Deliver() {
    std::vector<int32_t> due;
    due.swap(pending_);
    for (const int32_t id : due) {
        const auto it = receivers_.find(id);
        if (it != receivers_.end()) it->second->DirectXEvent8_DXCallback(id);
    }
}

}  // namespace qor::devices
