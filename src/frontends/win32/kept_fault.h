#pragma once

#include <exception>

namespace corvane::win32 {

// Nothing thrown may leave a window procedure or any other function the system calls back:
// the system's code between it and the program cannot pass it on. Such a function does its
// work through guarded(); what is thrown there is kept, the function answers the system
// with `on_fault`, and the message loops rethrow it in the program's own frames
// (rethrow_kept_fault), where the program ends as after any failure.
void keep_fault(std::exception_ptr fault) noexcept;
void rethrow_kept_fault();

template <typename Result, typename Work>
Result guarded(Work&& work, Result on_fault) noexcept {
    try {
        return work();
    } catch (...) {
        keep_fault(std::current_exception());
        return on_fault;
    }
}

}  // namespace corvane::win32
