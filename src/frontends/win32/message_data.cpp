/*
 * readable walks an address range region by region with VirtualQuery, true for zero bytes;
 * sent_by_another_thread reads the current message's send state.
 */
#include "frontends/win32/message_data.h"

#include <cstdint>

namespace corvane::win32 {

bool readable(const void* address, std::size_t bytes) {
    constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY |
                                PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    // Counted as numbers: a range that runs past the end of the address space is not
    // memory at all.
    auto at = reinterpret_cast<std::uintptr_t>(address);
    // E.g. an address 16 bytes below the top with 32 bytes asked would wrap past zero, so it fails
    // here.
    if (bytes > UINTPTR_MAX - at) return false;
    const std::uintptr_t end = at + bytes;
    while (at < end) {
        MEMORY_BASIC_INFORMATION region;
        if (!VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) ||
            region.State != MEM_COMMIT || !(region.Protect & kReadable) ||
            (region.Protect & PAGE_GUARD))
            return false;
        const auto region_end =
            reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
        // A region end that wraps or does not move past the address would loop forever.
        if (region_end <= at) return false;
        at = region_end;
    }
    return true;
}

bool sent_by_another_thread() {
    return (InSendMessageEx(nullptr) & ISMEX_SEND) != 0;
}

}  // namespace corvane::win32
