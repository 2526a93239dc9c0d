/*
 * Answers two questions about the running process. readable walks a byte range region by region
 * with VirtualQuery and is true only if each region it touches is committed, readable and not a
 * guard page. sent_by_another_thread reports whether the message being handled was sent from
 * another thread.
 */
#include "platform/win32/message_data.h"

namespace corvane::win32 {

bool readable(const void* address, std::size_t bytes) {
    constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY |
                                PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    const auto* at = static_cast<const char*>(address);
    const auto* end = at + bytes;
    while (at < end) {
        MEMORY_BASIC_INFORMATION region;
        if (!VirtualQuery(at, &region, sizeof region) || region.State != MEM_COMMIT ||
            !(region.Protect & kReadable) || (region.Protect & PAGE_GUARD))
            return false;
        // Jumps to the end of the region, so each region is queried once; a range of zero bytes
        // returns true with no query.
        at = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

bool sent_by_another_thread() {
    return (InSendMessageEx(nullptr) & ISMEX_SEND) != 0;
}

}  // namespace corvane::win32
