/*
 * Provides the Linux backends of the platform facilities and bundles them into one Platform. The
 * small backends defined here wrap the kernel's boot clock, a seeded Mersenne Twister, Qt's date,
 * event loop, process and timer classes, and the process nice value; the others come from their
 * own headers. LinuxPlatform::Impl holds one instance of each, and the constructor points each
 * member of platform_ at its instance, so those pointers stay valid exactly as long as the
 * LinuxPlatform does.
 */
#include "platform/linux/LinuxPlatform.h"

#include "platform/linux/AlsaMixer.h"
#include "platform/linux/LinuxFtdi.h"
#include "platform/linux/LinuxKeyboard.h"
#include "platform/linux/LinuxParallelPort.h"
#include "platform/linux/LinuxSerialPorts.h"
#include "platform/linux/LinuxScreenSaver.h"
#include "platform/linux/OsRelease.h"
#include "platform/linux/SdlAudio.h"
#include "platform/linux/SdlGamePads.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <random>
#include <sys/resource.h>
#include <sys/utsname.h>

namespace qor::platform {

namespace {

class LinuxClock : public Clock {
public:
    // Milliseconds since boot, including time spent suspended, cut to 32 bits, so the count wraps
    // after 2^32 ms, about 49.7 days.
    uint32_t tickCount() override {
        timespec ts{};
        clock_gettime(CLOCK_BOOTTIME, &ts);
        const uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
        return uint32_t(ms);
    }
    void sleep(int ms) override {
        if (ms <= 0) return;
        // Splits the span into seconds and nanoseconds: 1500 ms gives {1, 500000000}.
        const timespec span{ms / 1000, long(ms % 1000) * 1000000L};
        // Interrupted by a signal, it returns early; the caller measures what has passed.
        nanosleep(&span, nullptr);
    }
};

class LinuxRandom : public Random {
public:
    // Seeded once per instance from std::random_device; next() yields values in [0, 1).
    LinuxRandom() : engine_(std::random_device{}()) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937 engine_;
};

class LinuxCalendar : public Calendar {
public:
    DateTime now() override {
        const QDateTime t = QDateTime::currentDateTime();
        return {t.date().year(), t.date().month(), t.date().day(),
                t.time().hour(), t.time().minute(), t.time().second()};
    }
};

class LinuxPump : public Pump {
public:
    void processEvents() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }

    void waitEvents(int maxMs) override {
        // A precise timer bounds the wait, so the caller's loop turns at least every maxMs
        // and sleeps in between instead of spinning.
        if (!pacer_.isActive() || pacer_.interval() != maxMs) {
            // The timer is restarted only when it is stopped or its interval changes, so repeated
            // calls with the same maxMs keep its phase; it has no slot, and its timeouts only wake
            // the loop.
            pacer_.setTimerType(Qt::PreciseTimer);
            pacer_.start(maxMs);
        }
        // Blocks until at least one event arrives, the pacer's timeout at the latest.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

private:
    QTimer pacer_;
};

class LinuxLauncher : public Launcher {
public:
    bool fileExists(const std::string& path) override {
        return QFileInfo(QString::fromStdString(path)).isFile();
    }

    bool start(const std::string& path, const std::vector<std::string>& args) override {
        QStringList list;
        for (const auto& a : args) list << QString::fromStdString(a);
        // The program runs on its own and is not waited for; the result tells only whether it
        // could be started.
        return QProcess::startDetached(QString::fromStdString(path), list);
    }

    bool powerOff() override {
        return QProcess::startDetached(QStringLiteral("/usr/bin/systemctl"), {QStringLiteral("poweroff")});
    }
};

class LinuxOsInfo : public OsInfo {
public:
    std::string name() override { return readOsRelease().name; }

    // The version the release information gives; the kernel's major version when it gives none.
    int majorVersion() override {
        const int major = readOsRelease().major;
        if (major > 0) return major;
        utsname u{};
        if (uname(&u) != 0) return 0;
        // atoi reads the leading digits of the kernel release, so "6.8.0-45-generic" gives 6; 0
        // when uname fails.
        return std::atoi(u.release);
    }

    std::string programFolder() override {
        return QCoreApplication::applicationDirPath().toStdString();
    }
};

// Priority classes as nice values of this process. Raising above Normal needs the right to do so;
// without it the class stays where it was.
class LinuxProcessPriority : public ProcessPriority {
public:
    int get() override {
        // getpriority may return -1 as a real nice value, so errno is cleared first and checked
        // after to tell a failure, reported as 0, from nice -1.
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, 0);
        if (nice == -1 && errno != 0) return 0;
        // Each nice value that set() uses maps back to its own class: 19 Idle, 5 BelowNormal, 0
        // Normal, -5 AboveNormal, -10 High, -20 Realtime.
        if (nice >= 19) return priority::Idle;
        if (nice > 0) return priority::BelowNormal;
        if (nice == 0) return priority::Normal;
        if (nice > -10) return priority::AboveNormal;
        if (nice > -20) return priority::High;
        return priority::Realtime;
    }

    int set(int priorityClass) override {
        int nice = 0;
        switch (priorityClass) {
        case priority::Idle: nice = 19; break;
        case priority::BelowNormal: nice = 5; break;
        case priority::Normal: nice = 0; break;
        case priority::AboveNormal: nice = -5; break;
        case priority::High: nice = -10; break;
        case priority::Realtime: nice = -20; break;
        default: return get();
        }
        // Its result is ignored; reading the class back reports what is in effect, so a refused
        // raise returns the old class.
        setpriority(PRIO_PROCESS, 0, nice);
        return get();
    }

    int countProcesses() override {
        int n = 0;
        // Counts the numeric entries of /proc, one per process id this process can see.
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& e : entries) {
            bool ok = false;
            e.toInt(&ok);
            if (ok) ++n;
        }
        return n;
    }
};

// Window timers on Qt's precise timers, delivered by the event pump.
class LinuxTimer : public Timer {
public:
    explicit LinuxTimer(std::function<void()> onTick) {
        timer_.setTimerType(Qt::PreciseTimer);
        // The connection's context is timer_ itself, so the callback is disconnected when the
        // LinuxTimer is destroyed.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(onTick));
    }
    // A negative interval becomes 0, which QTimer fires once pending window system events are
    // processed.
    void start(int intervalMs) override { timer_.start(std::max(intervalMs, 0)); }
    void stop() override { timer_.stop(); }
    bool isActive() override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class LinuxTimers : public Timers {
public:
    std::unique_ptr<Timer> make(std::function<void()> onTick) override {
        return std::make_unique<LinuxTimer>(std::move(onTick));
    }
};

}  // namespace

std::unique_ptr<Clock> makeLinuxClock() { return std::make_unique<LinuxClock>(); }
std::unique_ptr<Pump> makeLinuxPump() { return std::make_unique<LinuxPump>(); }

struct LinuxPlatform::Impl {
    LinuxClock clock;
    LinuxRandom random;
    LinuxCalendar calendar;
    LinuxKeyboard keyboard;
    LinuxPump pump;
    LinuxLauncher launcher;
    LinuxScreenSaver screenSaver;
    LinuxOsInfo osInfo;
    LinuxProcessPriority priority;
    // Built through the factory and held by pointer; members are built in declaration order and
    // destroyed in reverse.
    std::unique_ptr<HidBox> hidBox = makeLinuxHidBox();
    LinuxTimers timers;
    SdlAudio audio;
    AlsaMixer mixer;
    SdlGamePads gamePads;
    LinuxFtdi ftdi;
    LinuxSerialPorts serialPorts;
    LinuxParallelPort parallelPort;
};

LinuxPlatform::LinuxPlatform() : impl_(std::make_unique<Impl>()) {
    platform_.clock = &impl_->clock;
    platform_.random = &impl_->random;
    platform_.calendar = &impl_->calendar;
    platform_.keyboard = &impl_->keyboard;
    platform_.pump = &impl_->pump;
    platform_.launcher = &impl_->launcher;
    platform_.screenSaver = &impl_->screenSaver;
    platform_.osInfo = &impl_->osInfo;
    platform_.priority = &impl_->priority;
    platform_.hidBox = impl_->hidBox.get();
    platform_.timers = &impl_->timers;
    platform_.audio = &impl_->audio;
    platform_.mixer = &impl_->mixer;
    platform_.gamePads = &impl_->gamePads;
    platform_.ftdi = &impl_->ftdi;
    platform_.serialPorts = &impl_->serialPorts;
    platform_.parallelPort = &impl_->parallelPort;
}

LinuxPlatform::~LinuxPlatform() = default;

}  // namespace qor::platform
