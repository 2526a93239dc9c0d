#include "frontends/win32/kept_fault.h"

#include <utility>

namespace corvane::win32 {

namespace {
// The first fault since the last rethrow; the program has one user-interface thread.
std::exception_ptr kept;
}  // namespace

void keep_fault(std::exception_ptr fault) noexcept {
    if (!kept) kept = std::move(fault);
}

void rethrow_kept_fault() {
    if (!kept) return;
    std::exception_ptr fault = std::move(kept);
    kept = nullptr;
    std::rethrow_exception(fault);
}

}  // namespace corvane::win32
