/*
 * Turns a game pad's readings into a numbered array of on/off elements: buttons first, then two
 * per axis, POV and slider for their low and high ends. cController owns one opened pad and its
 * event handle. On each event it compares the new reading with the last one and reports begin,
 * every changed element, then end. Each report goes to its own callbacks and to its list, which
 * passes it on with the controller's 1-based position. cControllerList opens every attached pad
 * except the scoring box.
 */
#include "devices/GameControllers.h"

#include <cmath>

namespace qor::devices {

int ElementSide(int32_t value) {
    // nearbyint rounds halves to the even neighbour.
    const double r = std::nearbyint(double(value) / 32768.0);
    if (r == 0.0) return 0;
    // For example, 16384 gives 0.5, which rounds to 0 (low); 32767 gives about 1 (centre); 49152
    // gives 1.5, which rounds to 2 (high). Values further out round past 0 or 2 and also count as
    // centre.
    if (r == 2.0) return 2;
    return 1;
}

ElementStates ElementsOf(const platform::JoystickState& state) {
    ElementStates e{};
    int n = 1;
    // Elements are numbered from 1, element 0 stays unused, and a button is on while its high bit
    // is set.
    for (const uint8_t b : state.buttons) e[size_t(n++)] = (b & 0x80) != 0;
    auto pair = [&](int32_t v) {
        const int side = ElementSide(v);
        // A pair's first element is the low end and its second the high end; a centred value turns
        // neither on.
        e[size_t(n)] = side == 0;
        e[size_t(n + 1)] = side == 2;
        n += 2;
    };
    for (const int32_t v : state.axes) pair(v);
    for (const int32_t v : state.pov) pair(v);
    for (const int32_t v : state.sliders) pair(v);
    return e;
}

bool IsScoringBox(const platform::GamePads::Device& device) {
    // The box is recognised by its name or by its vendor and product ids.
    return device.name == "QOR" || (device.vendor == 0x04BC && device.product == 0xC001);
}

// ---- cController ---------------------------------------------------------------------------

cController::~cController() { Terminate(); }

bool cController::Initialize(const std::string& GUIDInstance, EventWindow* EventForm, bool FocusEventsOnly,
                             cControllerList* Parent) {
    if (!EventForm) return false;
    // An earlier pad and event handle are released first, so initializing again does not leave
    // them open.
    Terminate();
    handle_ = pads_.open(GUIDInstance);
    if (handle_ == 0) return false;
    guid_ = GUIDInstance;
    eventForm_ = EventForm;
    focusEventsOnly_ = FocusEventsOnly;
    eventId_ = events_.CreateEvent(EventForm);
    // Reading the starting state here means the first check reports only changes made after
    // initialization.
    last_ = ReadState();
    parent_ = Parent;
    return true;
}

void cController::Terminate() {
    // Handles are zeroed once released, so a second call closes nothing.
    if (eventId_ != 0) events_.DestroyEvent(eventId_);
    eventId_ = 0;
    if (handle_ != 0) pads_.close(handle_);
    handle_ = 0;
    guid_.clear();
    focusEventsOnly_ = false;
    changing_ = false;
    last_ = ElementStates{};
    parent_ = nullptr;
    eventForm_ = nullptr;
}

std::string cController::Name() const { return IsInit() ? pads_.name(handle_) : std::string(); }

void cController::SetFocusEventsOnly(bool on) {
    if (IsInit()) focusEventsOnly_ = on;
}

ElementStates cController::ReadState() {
    platform::JoystickState state;
    // A failed read gives all elements off, so a pad that stops answering reports its held
    // elements as released.
    if (handle_ == 0 || !pads_.read(handle_, state)) return ElementStates{};
    return ElementsOf(state);
}

bool cController::DiffStates(const ElementStates& before, const ElementStates& after, ElementStates& changed) {
    bool any = false;
    // Element 0 is not compared.
    for (int e = 1; e <= kGamePadElements; ++e) {
        changed[size_t(e)] = before[size_t(e)] != after[size_t(e)];
        any = any || changed[size_t(e)];
    }
    return any;
}

void cController::CheckForChanges() {
    // A handler that brings about another check of this controller while its events run returns
    // here at once.
    if (handle_ == 0 || changing_) return;
    const ElementStates now = ReadState();
    ElementStates changed{};
    if (!DiffStates(last_, now, changed)) return;
    // With focus-only events and the window in the background, no event is raised, but last_ still
    // moves on. Changes made meanwhile are therefore never reported later.
    if (!(focusEventsOnly_ && eventForm_ && !eventForm_->IsForeground())) {
        changing_ = true;
        // A handler may drop this controller from its list (a rescan); the parent is kept here.
        cControllerList* parent = parent_;
        try {
            if (ChangeBegin) ChangeBegin();
            if (parent) parent->zChangeBegin(*this);
            for (int e = 1; e <= kGamePadElements; ++e) {
                if (!changed[size_t(e)]) continue;
                if (ElementChange) ElementChange(e, now[size_t(e)]);
                if (parent) parent->zElementChange(*this, e, now[size_t(e)]);
            }
            if (ChangeEnd) ChangeEnd();
            if (parent) parent->zChangeEnd(*this);
        } catch (...) {
            // A failing handler must not stop the events of later changes.
            changing_ = false;
            last_ = now;
            throw;
        }
        changing_ = false;
    }
    last_ = now;
}

// ---- cControllerList -----------------------------------------------------------------------

void cControllerList::Initialize(EventWindow* EventForm, bool FocusEventsOnly) {
    if (!EventForm) return;
    eventForm_ = EventForm;
    focusEventsOnly_ = FocusEventsOnly;
    RescanForDevices();
}

// While a check is running, terminated controllers are kept alive in retired_, so a handler's
// rescan does not destroy the controller whose events are still being sent.
void cControllerList::dropAll() {
    for (auto& c : controllers_) {
        c->Terminate();
        if (checking_ > 0) retired_.push_back(std::move(c));
    }
    controllers_.clear();
}

void cControllerList::RescanForDevices() {
    dropAll();
    if (!eventForm_) return;
    for (const auto& device : pads_.attached()) {
        // The box is never opened as a pad, by its name or by its ids.
        if (IsScoringBox(device)) continue;
        auto controller = std::make_unique<cController>(pads_, events_);
        // A pad that opens but reports the name "QOR" is dropped as well.
        if (controller->Initialize(device.instance, eventForm_, focusEventsOnly_, this) && controller->Name() != "QOR") {
            controllers_.push_back(std::move(controller));
        }
    }
}

void cControllerList::CheckForEvents(int32_t EventID) {
    // Checks may nest; the retired controllers are freed only when the outermost one ends.
    ++checking_;
    // The size is read again on every turn, because a handler may have rescanned and replaced the
    // list.
    for (size_t i = 0; i < controllers_.size(); ++i) {
        cController& c = *controllers_[i];
        if (c.EventID() == EventID) c.CheckForChanges();
    }
    if (--checking_ == 0) retired_.clear();
}

void cControllerList::Terminate() {
    dropAll();
    eventForm_ = nullptr;
    focusEventsOnly_ = false;
}

int cControllerList::Find(const std::string& GUID) const {
    for (size_t i = 0; i < controllers_.size(); ++i) {
        // Positions are 1-based; 0 means not found.
        if (controllers_[i]->GUID() == GUID) return int(i) + 1;
    }
    return 0;
}

int cControllerList::IndexOf(const cController& Controller) const {
    for (size_t i = 0; i < controllers_.size(); ++i) {
        if (controllers_[i].get() == &Controller) return int(i) + 1;
    }
    return 0;
}

void cControllerList::zElementChange(cController& Controller, int32_t Element, bool Pressed) {
    const int index = IndexOf(Controller);
    // A controller no longer in the list gets index 0, and its change is not passed on.
    if (index > 0 && ElementChange) ElementChange(index, Element, Pressed);
}

void cControllerList::zChangeBegin(cController& Controller) {
    const int index = IndexOf(Controller);
    if (index > 0 && ChangeBegin) ChangeBegin(index);
}

void cControllerList::zChangeEnd(cController& Controller) {
    const int index = IndexOf(Controller);
    if (index > 0 && ChangeEnd) ChangeEnd(index);
}

}  // namespace qor::devices
