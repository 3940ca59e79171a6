// Game controllers. A controller (cController) holds one device, reads it as 56 on/off elements
// and raises an event per element that changed; the list (cControllerList) finds the attached
// controllers, owns one cController each and passes their events on with the controller's
// position.
//
// Elements: 1 to 32 the buttons; 33/34 the low and high end of the X axis, 35/36 Y, 37/38 Z,
// 39/40 X rotation, 41/42 Y rotation, 43/44 Z rotation; 45/46, 47/48, 49/50, 51/52 the four
// point-of-view hats; 53/54 and 55/56 the two sliders. A value v of an axis, hat or slider gives
// r = v / 32768 rounded to the nearest whole number (halves to the even one): r = 0 presses the
// low element, r = 2 the high one, anything else neither. On 0..65535: 0 to 16384 low, 16385 to
// 49151 neither, 49152 and up high.
#pragma once

#include "devices/DxEvents.h"
#include "platform/GamePads.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor::devices {

constexpr int kGamePadElements = 56;
// One pressed flag per element; index 0 is not used.
using ElementStates = std::array<bool, kGamePadElements + 1>;

// The elements a reading presses.
ElementStates ElementsOf(const platform::JoystickState& state);
// 0 low, 1 neither, 2 high.
int ElementSide(int32_t value);

// The scoring box also shows itself as a game controller; it is never taken as one.
bool IsScoringBox(const platform::GamePads::Device& device);

class cControllerList;

class cController {
public:
    cController(platform::GamePads& pads, DxEvents& events) : pads_(pads), events_(events) {}
    ~cController();
    cController(const cController&) = delete;
    cController& operator=(const cController&) = delete;

    // Binds the controller to one device and takes its present state as the starting state, so
    // an element held at this moment raises nothing until it changes. False when there is no
    // event window or the device cannot be opened.
    bool Initialize(const std::string& GUIDInstance, EventWindow* EventForm, bool FocusEventsOnly, cControllerList* Parent);
    void Terminate();
    bool IsInit() const { return handle_ != 0; }
    std::string Name() const;
    std::string GUID() const { return IsInit() ? guid_ : std::string(); }
    EventWindow* EventForm() const { return eventForm_; }
    int32_t EventID() const { return eventId_; }
    bool FocusEventsOnly() const { return focusEventsOnly_; }
    void SetFocusEventsOnly(bool on);
    cControllerList* Parent() const { return parent_; }
    bool Changing() const { return changing_; }

    // Reads the device and raises ChangeBegin, one ElementChange per changed element in
    // ascending order, and ChangeEnd. A call while the events of an earlier one are being
    // handled returns at once; the change it would have seen shows at the next call.
    void CheckForChanges();

    std::function<void(int32_t Element, bool Pressed)> ElementChange;
    std::function<void()> ChangeBegin;
    std::function<void()> ChangeEnd;

private:
    ElementStates ReadState();
    static bool DiffStates(const ElementStates& before, const ElementStates& after, ElementStates& changed);

    platform::GamePads& pads_;
    DxEvents& events_;
    int handle_ = 0;
    std::string guid_;
    EventWindow* eventForm_ = nullptr;
    bool focusEventsOnly_ = false;
    int32_t eventId_ = 0;
    cControllerList* parent_ = nullptr;
    bool changing_ = false;
    ElementStates last_{};
};

class cControllerList {
public:
    cControllerList(platform::GamePads& pads, DxEvents& events) : pads_(pads), events_(events) {}
    cControllerList(const cControllerList&) = delete;
    cControllerList& operator=(const cControllerList&) = delete;

    // Nothing at all without an event window; else stores both and scans.
    void Initialize(EventWindow* EventForm, bool FocusEventsOnly);
    // Drops every controller and binds every attached game controller again, each with a new
    // event; the scoring box and devices that cannot be opened are left out.
    void RescanForDevices();
    // CheckForChanges on every controller whose event has that handle, in list order.
    void CheckForEvents(int32_t EventID);
    void Terminate();
    int Count() const { return int(controllers_.size()); }
    // Position 1 to Count.
    cController& Item(int Index) { return *controllers_.at(size_t(Index - 1)); }
    // Position of the controller with that identifier, else 0.
    int Find(const std::string& GUID) const;

    // Called by the controllers.
    void zElementChange(cController& Controller, int32_t Element, bool Pressed);
    void zChangeBegin(cController& Controller);
    void zChangeEnd(cController& Controller);

    std::function<void(int Index, int32_t Element, bool Pressed)> ElementChange;
    std::function<void(int Index)> ChangeBegin;
    std::function<void(int Index)> ChangeEnd;

private:
    int IndexOf(const cController& Controller) const;
    void dropAll();

    platform::GamePads& pads_;
    DxEvents& events_;
    EventWindow* eventForm_ = nullptr;
    bool focusEventsOnly_ = false;
    std::vector<std::unique_ptr<cController>> controllers_;
    // Controllers dropped while one of them was raising events live on until that is over.
    std::vector<std::unique_ptr<cController>> retired_;
    int checking_ = 0;
};

}  // namespace qor::devices
