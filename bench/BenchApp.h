// The one application object of a benchmark: widgets offscreen unless the environment names a
// display platform.
#pragma once

#include <QApplication>

#include <cstdlib>

namespace qor::bench {

inline QApplication& app() {
    static int argc = 1;
    static char name[] = "qor-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QApplication(argc, argv);
    }();
    return *instance;
}

}  // namespace qor::bench
