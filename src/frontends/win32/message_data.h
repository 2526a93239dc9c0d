#pragma once

#include <windows.h>

#include <cstddef>

namespace corvane::win32 {

// Any program can post any message to our windows, with any wParam and lParam: a posted
// lParam is only a number, never an address of ours. These tell what a message's data
// may be trusted for.

// Whether every byte from the address on can be read in this process.
bool readable(const void* address, std::size_t bytes);

// The message being handled was sent by another thread, which waits while its data is
// read here (the system marshals the data of the messages it sends across processes). A
// message sent from this thread cannot be told from a posted one this way.
bool sent_by_another_thread();

}  // namespace corvane::win32
