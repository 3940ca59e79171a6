// A whole qor2 on the fake platform, in a program folder of its own (which is also the working
// folder, where the stored layout choice lives). Building one costs far more than a fuzz input
// should: the harnesses keep one for many inputs.
#pragma once

#include "Scratch.h"

#include "apps/qor2/Qor2Program.h"
#include "platform/fake/FakeHidBox.h"
#include "platform/fake/FakePlatform.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

#include <filesystem>
#include <memory>
#include <string>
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

// The program works in a folder of its own, which it makes the working folder; the command line's
// paths (the corpus folders and inputs, and the flags that name a file or folder) were meant from
// the folder the harness was started in, so they are made absolute before the program's folder
// takes over. A path that is absolute already is left as it is.
inline std::string absolutePath(const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).string();
}

inline std::string absoluteArgument(const std::string& arg) {
    // libFuzzer's flags whose value is a path ("-seed_inputs" is a comma-separated list of them,
    // or "@" and a file listing them).
    static const char* const pathFlags[] = {"-artifact_prefix=",   "-exact_artifact_path=", "-dict=",
                                            "-merge_control_file=", "-features_dir=",       "-mutation_graph_file=",
                                            "-data_flow_trace=",   "-seed_inputs="};
    if (arg.empty() || arg[0] != '-') return absolutePath(arg);
    for (const char* flag : pathFlags) {
        const std::string name(flag);
        if (arg.compare(0, name.size(), name) != 0) continue;
        const std::string value = arg.substr(name.size());
        if (name != "-seed_inputs=") return name + absolutePath(value);
        if (!value.empty() && value[0] == '@') return name + "@" + absolutePath(value.substr(1));
        std::string list;
        for (size_t from = 0;;) {
            const size_t comma = value.find(',', from);
            list += absolutePath(value.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos) break;
            list += ',';
            from = comma + 1;
        }
        return name + list;
    }
    return arg;
}

// The command line of a harness whose one program serves every input, made absolute as above.
// Also, since the program's state grows and shrinks from one input to the next, libFuzzer's search
// for a leak after each input (a whole scan of the heap, dearer than most inputs) would only
// mistake that state for leaks: leaks are looked for once, when the process ends. The flag is added
// to libFuzzer's command line (LLVMFuzzerInitialize runs before libFuzzer reads it); the corpus
// runner of ordinary builds takes no flags.
inline void programArguments(int* argc, char*** argv) {
    static std::vector<std::string> texts;
    static std::vector<char*> args;
    static char flag[] = "-detect_leaks=0";
    if (!argc || !argv || !*argv || *argc < 1) return;
    texts.clear();
    for (int i = 1; i < *argc; ++i) texts.push_back(absoluteArgument((*argv)[i]));
    args.assign(1, (*argv)[0]);
    args.push_back(flag);
    for (std::string& text : texts) args.push_back(text.data());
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
        QDir::setCurrent(folder_);
        fake.osInfo.folder = folder_.toStdString();
        fake.setHidBox(&box);
    }
    ~Program() {
        program.reset();
        QDir::setCurrent(scratchFolder());
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Writes a file relative to the program folder ("data/defaults.qor"), in one write without a
    // buffer of its own (a buffered file takes a fresh 16 KiB for every file of every input).
    void put(const QString& name, const QByteArray& bytes) {
        QFile f(folder_ + QLatin1Char('/') + name);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) f.write(bytes);
    }
    // Removes a file of the program folder.
    void remove(const QString& name) { QFile::remove(folder_ + QLatin1Char('/') + name); }
    // Builds the program object (after the files are in place).
    Qor2Program& make() {
        program = std::make_unique<Qor2Program>(fake.platform());
        return *program;
    }

    platform::FakePlatform fake;
    platform::FakeHidBox box{fake.clock};
    std::unique_ptr<Qor2Program> program;

private:
    QString folder_;
};

}  // namespace qor::fuzz
