// The one application object of a test process, made before any test runs.
#pragma once

#include <QApplication>

namespace qor::test {
QApplication& app();
}
