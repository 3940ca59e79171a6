// A function run on a stack of its own, which can hand control back to whoever resumed it in the
// middle of its work (yield) and be taken up again where it left off (resume). A harness keeps one
// program running from one input to the next this way, in whatever loop the program is when an
// input is used up. Still one thread: the fiber runs only while its caller waits in resume(). The
// address sanitizer is told of every switch of stacks.
#pragma once

#include <ucontext.h>

#include <cstddef>
#include <functional>
#include <memory>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_FIBER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QOR_FIBER_ASAN 1
#endif
#ifdef QOR_FIBER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace qor::fuzz {

class Fiber {
public:
    explicit Fiber(std::function<void()> body, size_t stackBytes = size_t(16) << 20)
        : body_(std::move(body)), stackBytes_(stackBytes), stack_(new char[stackBytes]) {}
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Runs the body until it yields or returns. Does nothing once it has returned.
    void resume() {
        if (finished_) return;
        if (!started_) {
            started_ = true;
            getcontext(&fiber_);
            fiber_.uc_stack.ss_sp = stack_.get();
            fiber_.uc_stack.ss_size = stackBytes_;
            fiber_.uc_link = &caller_;
            makecontext(&fiber_, &Fiber::entry, 0);
            starting() = this;
        }
        void* fakeStack = nullptr;
        startSwitch(&fakeStack, stack_.get(), stackBytes_);
        swapcontext(&caller_, &fiber_);
        finishSwitch(fakeStack, nullptr, nullptr);
    }

    // From inside the body: back to the caller of resume(), until the next resume().
    void yield() {
        void* fakeStack = nullptr;
        startSwitch(&fakeStack, callerBottom_, callerSize_);
        swapcontext(&fiber_, &caller_);
        finishSwitch(fakeStack, &callerBottom_, &callerSize_);
    }

    bool finished() const { return finished_; }

private:
    // The fiber that runs entry() next.
    static Fiber*& starting() {
        static Fiber* fiber = nullptr;
        return fiber;
    }

    static void entry() {
        Fiber* self = starting();
        finishSwitch(nullptr, &self->callerBottom_, &self->callerSize_);
        self->body_();
        self->finished_ = true;
        // The fiber's stack is left for good: the return goes on to the caller (uc_link).
        startSwitch(nullptr, self->callerBottom_, self->callerSize_);
    }

    static void startSwitch([[maybe_unused]] void** fakeStack, [[maybe_unused]] const void* bottom,
                            [[maybe_unused]] size_t size) {
#ifdef QOR_FIBER_ASAN
        __sanitizer_start_switch_fiber(fakeStack, bottom, size);
#endif
    }
    static void finishSwitch([[maybe_unused]] void* fakeStack, [[maybe_unused]] const void** bottom,
                             [[maybe_unused]] size_t* size) {
#ifdef QOR_FIBER_ASAN
        __sanitizer_finish_switch_fiber(fakeStack, bottom, size);
#endif
    }

    std::function<void()> body_;
    size_t stackBytes_;
    // On the heap, so that the leak checker sees what the suspended body still holds.
    std::unique_ptr<char[]> stack_;
    ucontext_t caller_{};
    ucontext_t fiber_{};
    const void* callerBottom_ = nullptr;
    size_t callerSize_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace qor::fuzz
