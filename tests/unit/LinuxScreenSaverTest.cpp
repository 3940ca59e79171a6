// The X server's screen saver is suspended while the scoreboard runs and runs again at the quit,
// on a real X server (Xvfb) of the test's own.
#include "platform/linux/LinuxScreenSaver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

extern char** environ;

namespace qor::platform {
namespace {

// An Xvfb that picks a free display number and tells it through a pipe.
class Xvfb {
public:
    // Starts Xvfb with -displayfd set to the pipe's write end, so the server picks a free display
    // and writes its number there. If anything fails, display_ stays null and the test skips.
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>(fd.c_str()),
                        const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child gets no copy of the read end, and its stdout and stderr go to /dev/null.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its write end, so a server that exits without writing makes read
        // return end of file instead of blocking.
        close(fds[1]);
        // The display number, within 10 s.
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        // Digits are collected one byte at a time until a newline, end of file, or 10 s without
        // data. A failed spawn skips the loop.
        while (pid_ > 0 && poll(&p, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) display_ = XOpenDisplay((":" + number).c_str());
    }
    ~Xvfb() {
        // The client connection is closed before the server is stopped, and waitpid reaps the
        // child.
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Display* display() const { return display_; }

private:
    pid_t pid_ = -1;
    Display* display_ = nullptr;
};

int saverState(Display* d) {
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    XScreenSaverQueryInfo(d, DefaultRootWindow(d), info);
    const int state = info->state;
    XFree(info);
    return state;
}

TEST(LinuxScreenSaver, TheXServersSaverIsSuspendedAndRestored) {
    Xvfb x;
    if (!x.display()) GTEST_SKIP() << "no Xvfb";
    int event = 0, error = 0;
    ASSERT_TRUE(XScreenSaverQueryExtension(x.display(), &event, &error));
    // A 600 s timeout turns the saver on, so the later check that it is disabled shows a real
    // change.
    XSetScreenSaver(x.display(), 600, 0, DefaultBlanking, DefaultExposures);
    ASSERT_NE(saverState(x.display()), ScreenSaverDisabled);

    LinuxScreenSaver saver([&x] { return static_cast<void*>(x.display()); });
    saver.setActive(false);
    EXPECT_TRUE(saver.x11Suspended());
    EXPECT_EQ(saverState(x.display()), ScreenSaverDisabled);
    saver.setActive(false);  // twice: still one suspension
    // One setActive(true) undoes both calls, and the saver comes back with the 600 s timeout it
    // had.
    saver.setActive(true);
    EXPECT_FALSE(saver.x11Suspended());
    EXPECT_NE(saverState(x.display()), ScreenSaverDisabled);
    int timeout = 0, interval = 0, blanking = 0, exposures = 0;
    XGetScreenSaver(x.display(), &timeout, &interval, &blanking, &exposures);
    EXPECT_EQ(timeout, 600);  // as it was
}

TEST(LinuxScreenSaver, NothingWhereThereIsNoScreenSaver) {
    // A provider that returns no display stands for a session without X. Both calls do nothing,
    // and no suspension is recorded.
    LinuxScreenSaver saver([] { return static_cast<void*>(nullptr); });
    saver.setActive(false);
    EXPECT_FALSE(saver.x11Suspended());
    saver.setActive(true);
    EXPECT_FALSE(saver.x11Suspended());
}

}  // namespace
}  // namespace qor::platform
