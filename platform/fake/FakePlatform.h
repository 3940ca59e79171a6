// Fakes of the platform facilities for tests: the test advances the clock, scripts the keys and
// reads back, in order, what the program asked of the machine.
#pragma once

#include "platform/KeyTable.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/FakeGamePads.h"
#include "platform/fake/FakeMixer.h"
#include "platform/fake/FakePeripherals.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor::platform {

// The calls the recording fakes received, in the order they came.
struct CallLog {
    std::vector<std::string> calls;
    void add(std::string call) { calls.push_back(std::move(call)); }
    bool contains(const std::string& call) const;
    // Position of the first call equal to `call`, or -1.
    int indexOf(const std::string& call) const;
};

class FakeClock : public Clock {
public:
    explicit FakeClock(uint32_t start = 1000) : now_(start) {}
    uint32_t tickCount() override { return now_; }
    // The time slept passes at once.
    void sleep(int ms) override {
        if (ms > 0) advance(uint32_t(ms));
        ++sleeps;
    }
    void advance(uint32_t ms) { now_ += ms; }
    int sleeps = 0;
    void set(uint32_t now) { now_ = now; }

private:
    uint32_t now_;
};

// Plays back a list of values, then repeats the last one (0 when the list is empty).
class FakeRandom : public Random {
public:
    double next() override;
    std::deque<double> values;

private:
    double last_ = 0.0;
};

class FakeCalendar : public Calendar {
public:
    DateTime now() override { return date; }
    DateTime date{2026, 12, 13, 10, 0, 0};
};

class FakeKeyboard : public Keyboard {
public:
    explicit FakeKeyboard(CallLog& log) : log_(log) {}
    uint16_t asyncKeyState(int vk) override;
    bool isKeyDown(int vk) override;
    void sendKey(int vk, bool down) override;
    void flush() override;
    void cursorPos(int& x, int& y) override;
    void setCursorPos(int x, int y) override;
    int showCursor(bool show) override;

    // What a physical key does to the table.
    void press(int vk);
    void release(int vk);

    int cursorCount = 0;
    int cursorX = 0, cursorY = 0;
    std::vector<int> sentKeys;  // every key-down synthesised by the program

private:
    CallLog& log_;
    KeyStateTable keys_;
};

// Window timers on the fake clock: every processing of the fake pump runs, once each and in the
// order of their deadlines, the timers whose interval has passed on the fake clock.
class FakeTimers : public Timers {
public:
    explicit FakeTimers(FakeClock& clock);
    std::unique_ptr<Timer> make(std::function<void()> onTick) override;
    void service();
    // Timers that are on.
    int activeCount() const;

    struct Entry {
        std::function<void()> onTick;
        bool active = false;
        int interval = 0;
        uint32_t deadline = 0;
        uint64_t order = 0;
    };

private:
    FakeClock& clock_;
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> entries_;
    uint64_t starts_ = 0;
};

// Window events are real Qt events when a QApplication exists. Waiting advances the fake clock,
// so a loop that waits for time to pass ends without the test sleeping.
class FakePump : public Pump {
public:
    explicit FakePump(FakeClock& clock) : clock_(clock) {}
    void processEvents() override;
    void waitEvents(int maxMs) override;

    int processCount = 0;
    int waitCount = 0;
    FakeTimers* timers = nullptr;  // served at every processing when set
    std::function<void()> onProcess;  // runs at every processing, for tests that act "during" a wait

private:
    FakeClock& clock_;
};

class FakeLauncher : public Launcher {
public:
    explicit FakeLauncher(CallLog& log) : log_(log) {}
    bool fileExists(const std::string& path) override;
    bool start(const std::string& path, const std::vector<std::string>& args) override;
    bool powerOff() override;
    std::vector<std::string> existingFiles;
    // A start or power-off that the system refuses (logged all the same).
    bool failing = false;

private:
    CallLog& log_;
};

class FakeScreenSaver : public ScreenSaver {
public:
    explicit FakeScreenSaver(CallLog& log) : log_(log) {}
    void setActive(bool active) override;
    bool active = true;

private:
    CallLog& log_;
};

class FakeOsInfo : public OsInfo {
public:
    std::string name() override { return osName; }
    int majorVersion() override { return major; }
    std::string programFolder() override { return folder; }
    std::string osName = "Linux";
    int major = 6;
    std::string folder = ".";
};

class FakeProcessPriority : public ProcessPriority {
public:
    explicit FakeProcessPriority(CallLog& log) : log_(log) {}
    int get() override { return current; }
    int set(int priorityClass) override;
    int countProcesses() override { return 100; }
    int current = priority::Normal;

private:
    CallLog& log_;
};

// A scoring box that is never attached.
class AbsentHidBox : public HidBox {
public:
    bool open(uint16_t, uint16_t) override { ++searches; return false; }
    bool isOpen() override { return false; }
    int inputReportLength() override { return 0; }
    Read read(std::vector<uint8_t>&, int) override { return Read::Error; }
    void flush() override {}
    void close() override {}
    int searches = 0;
};

// The place a box is plugged into: every call goes to the box plugged in last, so a program built
// before the test plugs its box in reads that box.
class HidBoxSocket : public HidBox {
public:
    explicit HidBoxSocket(HidBox& box) : box_(&box) {}
    void plug(HidBox& box) { box_ = &box; }
    bool open(uint16_t vendor, uint16_t product) override { return box_->open(vendor, product); }
    int devicesPassedOver() override { return box_->devicesPassedOver(); }
    bool isOpen() override { return box_->isOpen(); }
    int inputReportLength() override { return box_->inputReportLength(); }
    bool setInputBuffers(int count) override { return box_->setInputBuffers(count); }
    Read read(std::vector<uint8_t>& report, int timeoutMs) override { return box_->read(report, timeoutMs); }
    void flush() override { box_->flush(); }
    void close() override { box_->close(); }

private:
    HidBox* box_;
};

// Every fake, wired into one Platform.
class FakePlatform {
public:
    // The forms' window timers run on the fake clock while this platform lives.
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    Platform& platform() { return platform_; }
    // Plugs in the scoring box (the default is one that is never attached). A program built
    // afterwards reads it directly, one built before through the socket.
    void setHidBox(HidBox* box) {
        socket_.plug(*box);
        platform_.hidBox = box;
    }

    CallLog log;
    FakeClock clock;
    FakeRandom random;
    FakeCalendar calendar;
    FakeKeyboard keyboard{log};
    FakePump pump{clock};
    FakeLauncher launcher{log};
    FakeScreenSaver screenSaver{log};
    FakeOsInfo osInfo;
    FakeProcessPriority priority{log};
    AbsentHidBox absentBox;
    FakeTimers timers{clock};
    FakeAudio audio;
    FakeMixer mixer;
    FakeGamePads gamePads;
    FakeFtdi ftdi;
    FakeSerialPorts serialPorts;
    FakeParallelPort parallelPort;

private:
    HidBoxSocket socket_{absentBox};
    Platform platform_;
};

}  // namespace qor::platform
