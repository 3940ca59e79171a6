// A whole qor2 on the fake platform, in a program folder of its own (which also holds the stored
// layout choice, named by its absolute path). Building one costs far more than a fuzz input
// should: the harnesses keep one for many inputs.
#pragma once

#include "Scratch.h"

#include "apps/qor2/Qor2Program.h"
#include "platform/fake/FakeHidBox.h"
#include "platform/fake/FakePlatform.h"
#include "screens/LayoutChoice.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

#include <memory>
#include <vector>

#include <unistd.h>

namespace qor::fuzz {

// The one application object, offscreen; made by the harness's LLVMFuzzerInitialize. It lives
// as long as the process: Qt's own objects are torn down at exit before a static one would be.
// The program's network stays on a loopback address of this process's own (127.x.y.z from the
// process id), so that its strip's ports are free whatever else on the machine uses them on
// 127.0.0.1 (a test, another harness, a scoreboard): what an input costs does not depend on it.
inline void makeApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto pid = unsigned(getpid());
    const QByteArray own =
        QStringLiteral("127.%1.%2.%3").arg(100 + pid / 65024 % 100).arg(pid / 254 % 256).arg(1 + pid % 254).toLatin1();
    qputenv("QOR_BROADCAST_ADDRESS", own);
    qputenv("QOR_LOCAL_ADDRESS", own);
    static int argc = 1;
    static char name[] = "qor-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    (void)app;
}

// From now on no window draws its pictures: painting is the window system's work and the dearest
// part of a turn of the program, while every change still reaches the controls (captions,
// colours, places and pictures set), where the harnesses look. Nor is a window's picture brought
// up to date (the request to do so, which would fill every changed control's background before
// its paint event, goes unanswered).
inline void leaveOutPainting() {
    struct NoPainting : QObject {
        bool eventFilter(QObject*, QEvent* e) override {
            return e->type() == QEvent::Paint || e->type() == QEvent::UpdateRequest || e->type() == QEvent::UpdateLater;
        }
    };
    static NoPainting* filter = new NoPainting;
    QCoreApplication::instance()->installEventFilter(filter);
}

// The process keeps the working folder it was started in: libFuzzer reads the command line's
// paths (corpus folders and inputs, the flags that name a file, the names an "@" list holds) from
// there, writes a finding it has no other place for ("./crash-...", "./leak-...") and the jobs'
// logs there, and starts the harness again by the command line's own path for -merge, -fork,
// -jobs and -minimize_crash. The program is given its folder by an absolute path instead.
//
// Since the program's state grows and shrinks from one input to the next, libFuzzer's search for a
// leak after each input (a whole scan of the heap, dearer than most inputs) would only mistake that
// state for leaks: leaks are looked for once, when the process ends. The flag is added to
// libFuzzer's command line (LLVMFuzzerInitialize runs before libFuzzer reads it); the corpus runner
// of ordinary builds takes no flags.
inline void programArguments(int* argc, char*** argv) {
    static std::vector<char*> args;
    static char flag[] = "-detect_leaks=0";
    if (!argc || !argv || !*argv || *argc < 1) return;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, flag);
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
}

class Program {
public:
    Program() : folder_(scratchFolder() + QStringLiteral("/program")) {
        QDir(folder_).removeRecursively();
        QDir().mkpath(folder_ + QStringLiteral("/data/sounds"));
        QDir().mkpath(folder_ + QStringLiteral("/data/graphics"));
        // Two sounds a stored file may name: one that plays (the fake takes an empty file for a
        // sound) and one that cannot be read as a sound.
        put(QStringLiteral("data/sounds/tone.wav"), {});
        put(QStringLiteral("data/sounds/bad.wav"), QByteArrayLiteral("not a sound"));
        fake.osInfo.folder = folder_.toStdString();
        fake.setHidBox(&box);
    }
    ~Program() { program.reset(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The absolute path of a file of the program folder ("data/defaults.qor").
    QString path(const QString& name) const { return folder_ + QLatin1Char('/') + name; }
    // Writes a file relative to the program folder ("data/defaults.qor"), in one write without a
    // buffer of its own (a buffered file takes a fresh 16 KiB for every file of every input).
    void put(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) f.write(bytes);
    }
    // Removes a file of the program folder.
    void remove(const QString& name) { QFile::remove(path(name)); }
    // Builds the program object (after the files are in place).
    Qor2Program& make() {
        program = std::make_unique<Qor2Program>(fake.platform());
        program->screens().setStoredChoicePath(path(QString::fromLatin1(choice::kRezDefaultFile)));
        return *program;
    }

    platform::FakePlatform fake;
    platform::FakeHidBox box{fake.clock};
    std::unique_ptr<Qor2Program> program;

private:
    QString folder_;
};

}  // namespace qor::fuzz
