#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/core/Object.h"

// A timed routine: a C++20 coroutine that suspends on waits that each name their clock.
// Write routines as member functions taking parameters by value (never capturing lambdas:
// g++ 12 frees the lambda's captures at the first suspension).
//
// When a wait fires: a routine resumes in the routine pass of the first frame after the one in
// which it began waiting whose clock has reached the wait's end (Time::clockTolerance absorbs
// rounding, so a wait of exactly N frames takes N frames). WaitForSeconds(0) and NextFrame both
// resume in the next frame.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, NextFrame, GameTime, RealTime, Child };

    struct promise_type {
        // Default argument evaluated inside the coroutine: names the routine for error lines.
#if defined(__cpp_lib_source_location)
        promise_type(std::source_location where = std::source_location::current())
            : function(where.function_name()) {}
#else
        // clang 14 on libstdc++ 12 has no std::source_location; its builtin names the function.
        promise_type(const char* where = __builtin_FUNCTION()) : function(where) {}
#endif

        Wait wait = Wait::None;
        double until = 0;              // clock value at which a timed wait is over
        std::uint64_t sinceFrame = 0;  // a wait never ends in the frame it began
        Handle child;                  // sub-routine being awaited
        Handle parent;
        Routine* awaiter = nullptr;  // the Routine in the parent's frame that owns this frame
        std::exception_ptr error;    // escaped the body; rethrown into the awaiting routine
        const char* function;

        Routine get_return_object() {
            return Routine(Handle::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept {
            return {};
        }
        std::suspend_always final_suspend() noexcept {
            return {};
        }
        void return_void() {}
        void unhandled_exception() {
            error = std::current_exception();
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) {
        other._handle = {};
    }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine from another routine runs it to its end before the caller goes on; an
    // exception that escapes it comes out of the co_await.
    bool await_ready() const noexcept {
        return !_handle || _handle.done();
    }
    void await_suspend(Handle caller) noexcept;
    void await_resume() const;

    Handle handle() const {
        return _handle;
    }
    bool Done() const {
        return !_handle || _handle.done();
    }
    // "LevelManager::Win" for messages; empty for an empty routine.
    std::string Name() const;

    // Resumes the innermost routine that is due, and its callers as their children finish.
    // Returns true once the whole routine has finished. An exception that ends it is logged
    // (naming owner, when given, and the routine) and counts as finished. Never recurses, so
    // deep chains of sub-routines cannot overflow the stack.
    bool Step(std::string_view owner = {});

private:
    explicit Routine(Handle h) : _handle(h) {}
    // Frees the frames innermost first; a chain of any depth is freed without recursion.
    static void DestroyChain(Handle root);
    Handle _handle;
};

// Game time: frozen while Time::timeScale is 0.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Real time: runs on while the game clock stands still.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Returned by StartCoroutine; stops the routine through its owner.
struct RoutineHandle {
    ObjectId owner;
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};
