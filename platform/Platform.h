// The facilities the programs need of the machine, one small interface each.
// Linux backends live in platform/linux, fakes for tests in platform/fake.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace qor::platform {

struct Audio;
struct Mixer;
struct GamePads;
struct Ftdi;
struct SerialPorts;
struct ParallelPort;

// Millisecond tick of the machine: milliseconds since the system started, 32 bits, wrapping.
struct Clock {
    virtual ~Clock() = default;
    virtual uint32_t tickCount() = 0;
    // Lets about `ms` milliseconds pass without processing window events (it may return early).
    virtual void sleep(int ms) = 0;
};

// Uniform random numbers in [0, 1).
struct Random {
    virtual ~Random() = default;
    virtual double next() = 0;
};

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Today's date and the time of day, local time.
struct Calendar {
    virtual ~Calendar() = default;
    virtual DateTime now() = 0;
};

// Virtual-key codes of the keyboard table (the numbers the command tables use).
namespace vk {
constexpr int LButton = 0x01, RButton = 0x02, MButton = 0x04;
constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12;
constexpr int Pause = 0x13, Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24;
constexpr int Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E;
constexpr int Digit0 = 0x30, KeyA = 0x41, F1 = 0x70;
constexpr int Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F;
constexpr int VolumeMute = 0xAD, VolumeDown = 0xAE, VolumeUp = 0xAF;
constexpr int MediaNext = 0xB0, MediaPrev = 0xB1, MediaStop = 0xB2, MediaPlayPause = 0xB3;
constexpr int Oem1 = 0xBA, OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD, OemPeriod = 0xBE, Oem2 = 0xBF;
constexpr int Oem3 = 0xC0, Oem4 = 0xDB, Oem5 = 0xDC, Oem6 = 0xDD, Oem7 = 0xDE;
}  // namespace vk

// The keyboard and mouse as the programs poll them: a state table of 256 virtual keys, each with
// "down now" and "pressed since the last query". Also the mouse pointer.
struct Keyboard {
    virtual ~Keyboard() = default;
    // Bit 0x8000: the key is down; bit 0x0001: it was pressed since the previous query of that key.
    // The query clears the pressed bit.
    virtual uint16_t asyncKeyState(int vk) = 0;
    // True while the key is down, as the keyboard itself has it at this moment (where the window
    // system can tell, also for a key pressed before any window of ours had the keyboard); does
    // not touch the pressed bit.
    virtual bool isKeyDown(int vk) = 0;
    // Synthesises a key event: sets the table and delivers the key to the focused window.
    virtual void sendKey(int vk, bool down) = 0;
    // Clears every pending "pressed" bit.
    virtual void flush() = 0;

    virtual void cursorPos(int& x, int& y) = 0;
    virtual void setCursorPos(int x, int y) = 0;
    // Raises (show) or lowers the pointer's display count; the pointer is visible while it is 0 or more.
    // Returns the new count.
    virtual int showCursor(bool show) = 0;
};

// The window system's event processing.
struct Pump {
    virtual ~Pump() = default;
    // Processes every pending window event and returns.
    virtual void processEvents() = 0;
    // Waits up to maxMs for window events and processes them (the idle pace of a polling loop).
    virtual void waitEvents(int maxMs) = 0;
};

// A window timer: while it is on, the event pump runs its handler once every interval.
struct Timer {
    virtual ~Timer() = default;
    // Switches the timer on with this interval; a timer already on starts its interval afresh.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() = 0;
};

// Makes window timers. A timer belongs to its owner: destroying it stops it.
struct Timers {
    virtual ~Timers() = default;
    virtual std::unique_ptr<Timer> make(std::function<void()> onTick) = 0;
};

// Starts programs by a fixed path and fixed arguments, never through a shell.
struct Launcher {
    virtual ~Launcher() = default;
    virtual bool fileExists(const std::string& path) = 0;
    virtual bool start(const std::string& path, const std::vector<std::string>& args) = 0;
    virtual bool powerOff() = 0;
};

struct ScreenSaver {
    virtual ~ScreenSaver() = default;
    virtual void setActive(bool active) = 0;
};

struct OsInfo {
    virtual ~OsInfo() = default;
    // The system's name and major version, for the about box and the peripheral path.
    virtual std::string name() = 0;
    virtual int majorVersion() = 0;
    // The folder of the running executable (the program folder).
    virtual std::string programFolder() = 0;
};

// Priority classes as the programs name them.
namespace priority {
constexpr int Normal = 32, Idle = 64, High = 128, Realtime = 256, BelowNormal = 16384, AboveNormal = 32768;
}

// The priority class of this process only; other processes are never touched.
struct ProcessPriority {
    virtual ~ProcessPriority() = default;
    virtual int get() = 0;              // 0 when it cannot be read
    virtual int set(int priorityClass) = 0;  // returns the class in force, 0 on failure
    virtual int countProcesses() = 0;   // number of running processes, 0 when unknown
};

// The USB scoring box: an HID device found by vendor and product.
struct HidBox {
    // Short: a report arrived with fewer bytes than inputReportLength(); it holds what arrived.
    enum class Read { Ok, Timeout, Error, Short };
    virtual ~HidBox() = default;
    // Looks through the attached HID devices for the first one with this vendor and product that
    // can be opened, and opens it; false when there is none. A box still open is closed first.
    virtual bool open(uint16_t vendor, uint16_t product) = 0;
    // How many other HID devices the last open() looked at and passed over.
    virtual int devicesPassedOver() { return 0; }
    virtual bool isOpen() = 0;
    // Length of one input report in bytes, report id included (0 while no box is open).
    virtual int inputReportLength() = 0;
    // Asks the system to keep this many input reports queued for the open box; false when it
    // cannot (the system then keeps its own number).
    virtual bool setInputBuffers(int count) { return false; }
    // Reads one input report, waiting up to timeoutMs. On Ok the report is inputReportLength()
    // bytes: byte 0 is the report id (0 for a box without numbered reports), then its data. A
    // report that arrives cut short is handed out as it came, never filled up, with Short.
    virtual Read read(std::vector<uint8_t>& report, int timeoutMs) = 0;
    // Discards the reports queued in the system.
    virtual void flush() = 0;
    // Closes the box; nothing happens when it is not open.
    virtual void close() = 0;
};

// Every facility, handed to a program object when it is built.
struct Platform {
    Clock* clock = nullptr;
    Random* random = nullptr;
    Calendar* calendar = nullptr;
    Keyboard* keyboard = nullptr;
    Pump* pump = nullptr;
    Launcher* launcher = nullptr;
    ScreenSaver* screenSaver = nullptr;
    OsInfo* osInfo = nullptr;
    ProcessPriority* priority = nullptr;
    HidBox* hidBox = nullptr;
    Timers* timers = nullptr;
    Audio* audio = nullptr;
    Mixer* mixer = nullptr;
    GamePads* gamePads = nullptr;
    Ftdi* ftdi = nullptr;                  // platform/Ftdi.h
    SerialPorts* serialPorts = nullptr;    // platform/SerialPorts.h
    ParallelPort* parallelPort = nullptr;  // platform/ParallelPort.h
};

}  // namespace qor::platform
