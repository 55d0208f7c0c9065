#pragma once

// Memory blocks named by handles, the way the dialog records pass printer
// settings and printer names around: the dialog allocates a block, the
// caller locks it to reach the bytes, unlocks it and frees it when done.
// Handles are non-zero and come from one table for the whole process, safe
// to use from any thread. A handle that the table does not know (0, one
// already freed, or one of another kind) is refused by every call.

#include "records.h"

namespace dlgapi {

// A new zero-filled block of `size` bytes (0 allowed); 0 when `size` is
// negative or the memory cannot be had.
[[nodiscard]] HandleValue GlobalAlloc(qsizetype size);

// The block's first byte, and one more lock on it; nullptr for an unknown
// handle. The pointer stays valid until the block is freed.
[[nodiscard]] void *GlobalLock(HandleValue memory);

// Takes one lock off. True while other locks remain, false once none is
// left or for an unknown handle.
bool GlobalUnlock(HandleValue memory);

// Releases the block, locked or not; pointers into it are dead from here
// on. 0 when freed, the handle itself when it was unknown.
HandleValue GlobalFree(HandleValue memory);

// The block's size in bytes; 0 for an unknown handle.
[[nodiscard]] qsizetype GlobalSize(HandleValue memory);

} // namespace dlgapi
