#include "tests/support/TestApp.h"

#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qor::test {

QApplication& app() {
    static int argc = 1;
    static char name[] = "qor-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto* a = new QApplication(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setQuitOnLastWindowClosed(false);
        return a;
    }();
    return *instance;
}

}  // namespace qor::test

int main(int argc, char** argv) {
    // Whatever a program under test broadcasts stays on this machine, and its servers listen on
    // the loopback only, however the test is started.
    if (!std::getenv("QOR_BROADCAST_ADDRESS")) setenv("QOR_BROADCAST_ADDRESS", "127.0.0.1", 1);
    if (!std::getenv("QOR_LOCAL_ADDRESS")) setenv("QOR_LOCAL_ADDRESS", "127.0.0.1", 1);
    // Sound goes to SDL's dummy output unless the test is started with another.
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    // A name that no form has is a mistake in the code: it fails the test that reaches it.
    qor::ui::setMissingControlPolicy(qor::ui::MissingControl::Throw);
    qor::test::app();
    return RUN_ALL_TESTS();
}
