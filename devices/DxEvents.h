// The event handles of devices and sound buffers. A device or buffer signals its handle; at the
// next delivery the window that made the handle gets its callback with it. Handles are never 0.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace qor::devices {

// The window that receives the device and sound events (the sound dialog).
struct EventWindow {
    virtual ~EventWindow() = default;
    virtual void DirectXEvent8_DXCallback(int32_t EventID) = 0;
    // True while this window is the one in front.
    virtual bool IsForeground() const = 0;
};

class DxEvents {
public:
    // A new handle whose events go to that window; 0 when there is no window.
    int32_t CreateEvent(EventWindow* receiver);
    void DestroyEvent(int32_t id);
    // Signals the event; it is delivered once at the next Deliver, however often it was signalled.
    void SetEvent(int32_t id);
    // Calls the receiver of every signalled event, in the order signalled. An event signalled
    // during the delivery waits for the next one.
    void Deliver();

private:
    int32_t next_ = 1;
    std::map<int32_t, EventWindow*> receivers_;
    std::vector<int32_t> pending_;
};

}  // namespace qor::devices
