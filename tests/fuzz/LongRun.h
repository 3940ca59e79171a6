// One program that serves every input of a harness, as one program serves a whole competition day.
// Building a program costs far more than an input should, so the program is built at the first
// input and runs on a fiber (Fiber.h); when an input is used up the program waits where it is (in
// whatever loop or dialog) until the next input takes it on. A program that ends gives way to a new
// one at the next input. At the process's end the program is ended, so that nothing is left on the
// fiber's stack when the leak checker looks; it is not destroyed, since Qt's own objects are gone
// by then. The program and the fiber are reached from here, so the leak checker sees what they hold.
#pragma once

#include "Fiber.h"
#include "Program.h"

#include <cstdlib>
#include <functional>

namespace qor::fuzz {

class LongRun {
public:
    // The program's whole run, on the fiber; it returns once the program has ended.
    using Body = void (*)(Program&);

    // One per harness, for the whole process (made in LLVMFuzzerInitialize).
    static LongRun& make(Body body) {
        static LongRun* run = new LongRun(body);
        std::atexit([] { run->finish(); });
        return *run;
    }

    // Plays one input: the program runs until it asks for the next input or ends.
    void play() {
        if (!fiber_) {
            program_ = new Program;
            fiber_ = new Fiber([this] { body_(*program_); });
        }
        fiber_->resume();
        if (fiber_->finished()) {
            delete fiber_;
            fiber_ = nullptr;
            delete program_;
            program_ = nullptr;
        }
    }

    // From the program's run: back to the harness until the next input. False when the process
    // is ending instead: the program is then to end.
    bool nextInput() {
        fiber_->yield();
        return !finishing_;
    }

    // The program of the current run (while it runs).
    Program& program() { return *program_; }

private:
    explicit LongRun(Body body) : body_(body) {}

    void finish() {
        finishing_ = true;
        if (fiber_) fiber_->resume();
    }

    Body body_;
    Program* program_ = nullptr;
    Fiber* fiber_ = nullptr;
    bool finishing_ = false;
};

}  // namespace qor::fuzz
