// The parallel port that drives the lamp relays of the light repeater, named by its I/O base
// address as the settings hold it (0x378, 0x278, ...). A byte goes to the port's data lines through
// the system's parallel-port driver; the machine's I/O space is never touched directly, so an
// address that is not the base of one of this machine's parallel ports writes nothing.
#pragma once

#include <cstdint>

namespace qor::platform {

struct ParallelPort {
    virtual ~ParallelPort() = default;
    // True when this machine has a parallel port at that base address.
    virtual bool exists(int address) = 0;
    // Sets the data lines of the port at that base address; nothing happens for any other address.
    virtual void write(int address, uint8_t value) = 0;
};

}  // namespace qor::platform
