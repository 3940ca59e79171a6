#include "platform/fake/FakePlatform.h"

#include "platform/KeyCodes.h"

#include <QCoreApplication>

#include <algorithm>

namespace qor::platform {

bool CallLog::contains(const std::string& call) const {
    return indexOf(call) >= 0;
}

int CallLog::indexOf(const std::string& call) const {
    const auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? -1 : int(it - calls.begin());
}

double FakeRandom::next() {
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
    cursorCount += show ? 1 : -1;
    return cursorCount;
}

void FakePump::processEvents() {
    ++processCount;
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    ui::serviceTimers();
    if (onProcess) onProcess();
}

void FakePump::waitEvents(int maxMs) {
    ++waitCount;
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
    return true;
}

bool FakeLauncher::powerOff() {
    log_.add("powerOff");
    return true;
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
    ui::setTimerClock(&clock);
}

FakePlatform::~FakePlatform() {
    if (ui::timerClock() == &clock) ui::setTimerClock(nullptr);
}

}  // namespace qor::platform
