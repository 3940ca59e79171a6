// What differs in bout control between the programs that share it: values, tables and the few
// steps a program does its own way. qor2's rules are the defaults.
#pragma once

#include <functional>

namespace qor {

struct BoutRules {
    // The program's own clock step; without it the shared bout clock's.
    std::function<void()> clockStep;
};

}  // namespace qor
