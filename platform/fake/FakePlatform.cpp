/*
 * Implements the simple fakes (call log, scripted random values, keyboard and cursor, launcher,
 * screen saver, priority) and timers driven by the fake clock. Timers share one list of entries
 * held through a shared pointer; each FakeTimer owns one entry, removes it when destroyed, and
 * FakeTimers::service() fires those that are due. FakePump::processEvents() runs Qt events, then
 * the timers, then the test hook, and waitEvents() first moves the clock by the wait. FakePlatform
 * wires every fake into one platform table and points the forms' window timers at its timers.
 */
#include "platform/fake/FakePlatform.h"

#include "platform/Forms.h"
#include "platform/KeyCodes.h"

#include <QCoreApplication>

#include <algorithm>

namespace qor::platform {

bool CallLog::contains(const std::string& call) const {
    return indexOf(call) >= 0;
}

int CallLog::indexOf(const std::string& call) const {
    const auto it = std::find(calls.begin(), calls.end(), call);
    // Gives the position of the first matching call, or -1 when it was never logged.
    return it == calls.end() ? -1 : int(it - calls.begin());
}

double FakeRandom::next() {
    // Once the scripted values run out, the last value keeps being returned.
    if (!values.empty()) {
        last_ = values.front();
        values.pop_front();
    }
    return last_;
}

uint16_t FakeKeyboard::asyncKeyState(int vk) {
    return keys_.query(vk);
}

bool FakeKeyboard::isKeyDown(int vk) {
    return keys_.isDown(vk);
}

void FakeKeyboard::press(int vk) {
    keys_.press(vk);
}

void FakeKeyboard::release(int vk) {
    keys_.release(vk);
}

void FakeKeyboard::sendKey(int vk, bool down) {
    log_.add("sendKey " + std::to_string(vk) + (down ? " down" : " up"));
    if (down) {
        // Only presses go into sentKeys; releases are logged but not listed.
        sentKeys.push_back(vk);
        press(vk);
    } else {
        release(vk);
    }
    // The focused window sees the key too, as on the machine.
    deliverToFocusedWindow(vk, down);
}

void FakeKeyboard::flush() {
    keys_.flush();
}

void FakeKeyboard::cursorPos(int& x, int& y) {
    x = cursorX;
    y = cursorY;
}

void FakeKeyboard::setCursorPos(int x, int y) {
    cursorX = x;
    cursorY = y;
    log_.add("setCursorPos " + std::to_string(x) + " " + std::to_string(y));
}

int FakeKeyboard::showCursor(bool show) {
    // Counts up on show and down on hide, then returns the new count.
    cursorCount += show ? 1 : -1;
    return cursorCount;
}

namespace {

bool due(uint32_t now, uint32_t deadline) {
    // The signed difference keeps a deadline due across the 32-bit wrap: now 5 against deadline
    // 0xFFFFFFFE gives 7, which is due.
    return int32_t(now - deadline) >= 0;
}

class FakeTimer : public Timer {
public:
    FakeTimer(FakeClock& clock, std::shared_ptr<std::vector<std::shared_ptr<FakeTimers::Entry>>> entries,
              std::shared_ptr<FakeTimers::Entry> entry, uint64_t& starts)
        : clock_(clock), entries_(std::move(entries)), entry_(std::move(entry)), starts_(starts) {}
    ~FakeTimer() override {
        // service() may still hold this entry in its ready list, so the entry is marked inactive
        // before it is taken off the shared list.
        entry_->active = false;
        std::erase(*entries_, entry_);
    }
    void start(int intervalMs) override {
        entry_->interval = std::max(intervalMs, 0);
        // Starting an active timer again restarts it from now.
        entry_->deadline = clock_.tickCount() + uint32_t(entry_->interval);
        // order breaks ties between timers due on the same tick, so the one started first fires
        // first.
        entry_->order = ++starts_;
        entry_->active = true;
    }
    void stop() override { entry_->active = false; }
    bool isActive() override { return entry_->active; }

private:
    FakeClock& clock_;
    std::shared_ptr<std::vector<std::shared_ptr<FakeTimers::Entry>>> entries_;
    std::shared_ptr<FakeTimers::Entry> entry_;
    uint64_t& starts_;
};

}  // namespace

FakeTimers::FakeTimers(FakeClock& clock)
    : clock_(clock), entries_(std::make_shared<std::vector<std::shared_ptr<Entry>>>()) {}

std::unique_ptr<Timer> FakeTimers::make(std::function<void()> onTick) {
    auto entry = std::make_shared<Entry>();
    entry->onTick = std::move(onTick);
    // The entry stays inactive until start() is called.
    entries_->push_back(entry);
    return std::make_unique<FakeTimer>(clock_, entries_, std::move(entry), starts_);
}

void FakeTimers::service() {
    const uint32_t now = clock_.tickCount();
    std::vector<std::shared_ptr<Entry>> ready;
    for (const auto& e : *entries_)
        if (e->active && due(now, e->deadline)) ready.push_back(e);
    std::sort(ready.begin(), ready.end(), [now](const auto& a, const auto& b) {
        // Comparing deadlines relative to now keeps their order right across the wrap.
        const int32_t da = int32_t(a->deadline - now), db = int32_t(b->deadline - now);
        return da != db ? da < db : a->order < b->order;
    });
    for (const auto& e : ready) {
        // A handler that ran before may have stopped, restarted or destroyed this timer.
        if (!e->active || !due(now, e->deadline)) continue;
        // Stepping by one interval keeps a steady period. A timer still due after that step is
        // rescheduled a full interval from now, so it fires at most once per service: with
        // interval 10, deadline 100 and now 125, the deadline 110 is still due and becomes 135.
        e->deadline += uint32_t(e->interval);
        if (due(now, e->deadline)) e->deadline = now + uint32_t(e->interval);
        // The callback runs from a copy, so it stays alive for the call whatever the handler does
        // to the entry.
        const auto tick = e->onTick;
        if (tick) tick();
    }
}

int FakeTimers::activeCount() const {
    return int(std::count_if(entries_->begin(), entries_->end(), [](const auto& e) { return e->active; }));
}

void FakePump::processEvents() {
    ++processCount;
    // Qt events run only when an application object exists, so tests without one still work.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (timers) timers->service();
    if (onProcess) onProcess();
}

void FakePump::waitEvents(int maxMs) {
    ++waitCount;
    // A negative wait moves the clock by zero.
    clock_.advance(uint32_t(std::max(maxMs, 0)));
    processEvents();
}

bool FakeLauncher::fileExists(const std::string& path) {
    return std::find(existingFiles.begin(), existingFiles.end(), path) != existingFiles.end();
}

bool FakeLauncher::start(const std::string& path, const std::vector<std::string>& args) {
    std::string call = "start " + path;
    for (const auto& a : args) call += " " + a;
    log_.add(call);
    // The call is logged even when failing is set.
    return !failing;
}

bool FakeLauncher::powerOff() {
    log_.add("powerOff");
    return !failing;
}

void FakeScreenSaver::setActive(bool on) {
    active = on;
    log_.add(on ? "screenSaver on" : "screenSaver off");
}

int FakeProcessPriority::set(int priorityClass) {
    current = priorityClass;
    log_.add("priority " + std::to_string(priorityClass));
    return current;
}

FakePlatform::FakePlatform() {
    platform_.clock = &clock;
    platform_.random = &random;
    platform_.calendar = &calendar;
    platform_.keyboard = &keyboard;
    platform_.pump = &pump;
    platform_.launcher = &launcher;
    platform_.screenSaver = &screenSaver;
    platform_.osInfo = &osInfo;
    platform_.priority = &priority;
    platform_.hidBox = &socket_;
    platform_.timers = &timers;
    // The pump services these same timers each time it processes events.
    pump.timers = &timers;
    // The forms' window timers run on the fake clock too.
    ui::setWindowTimers(&timers);
    platform_.audio = &audio;
    platform_.mixer = &mixer;
    platform_.gamePads = &gamePads;
    platform_.ftdi = &ftdi;
    platform_.serialPorts = &serialPorts;
    platform_.parallelPort = &parallelPort;
}

FakePlatform::~FakePlatform() {
    // Clears the forms' timers only while they still point here, so a setting made by another
    // FakePlatform is left alone.
    if (ui::windowTimers() == &timers) ui::setWindowTimers(nullptr);
}

}  // namespace qor::platform
