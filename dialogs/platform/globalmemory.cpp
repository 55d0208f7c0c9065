/*
 * Hands out zero-filled heap blocks by number and finds them again in one table under a mutex.
 * GlobalAlloc adds an entry, GlobalLock exposes its bytes, and GlobalFree erases it together with
 * the bytes. The lock count only decides what GlobalUnlock returns; it does not hold off
 * GlobalFree.
 */
#include "globalmemory.h"

#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace dlgapi {
namespace {

struct Block
{
    // Held by pointer, so moving a Block into the table does not change the address of its bytes.
    std::unique_ptr<char[]> bytes;
    qsizetype size = 0;
    int locks = 0;
};

struct Table
{
    std::mutex mutex;
    std::unordered_map<HandleValue, Block> blocks;
    // Memory handles start far from the device-context handles, so that a
    // handle of one kind handed to the other is refused instead of aliased.
    HandleValue next = 0x00100004;

    // Takes no lock itself: the caller must hold the mutex until the handle is in the table, or
    // two threads could get the same one.
    HandleValue freshHandle()
    {
        for (;;) {
            const HandleValue handle = next;
            next = next >= std::numeric_limits<HandleValue>::max() - 4 ? 0x00100004 : next + 4;
            if (!blocks.contains(handle))
                return handle;
        }
    }
};

Table &table()
{
    static Table instance;
    return instance;
}

} // namespace

HandleValue GlobalAlloc(qsizetype size)
{
    if (size < 0)
        return 0;
    Block block;
    // A block of 0 bytes still gets a unique address to lock.
    block.bytes.reset(new (std::nothrow) char[size_t(size > 0 ? size : 1)]());
    if (!block.bytes)
        return 0;
    block.size = size;

    Table &t = table();
    const std::lock_guard guard(t.mutex);
    const HandleValue handle = t.freshHandle();
    t.blocks.emplace(handle, std::move(block));
    return handle;
}

void *GlobalLock(HandleValue memory)
{
    Table &t = table();
    const std::lock_guard guard(t.mutex);
    const auto it = t.blocks.find(memory);
    if (it == t.blocks.end())
        return nullptr;
    ++it->second.locks;
    return it->second.bytes.get();
}

bool GlobalUnlock(HandleValue memory)
{
    Table &t = table();
    const std::lock_guard guard(t.mutex);
    const auto it = t.blocks.find(memory);
    if (it == t.blocks.end() || it->second.locks == 0)
        return false;
    // With two locks held, the first call returns true and the second false.
    return --it->second.locks > 0;
}

HandleValue GlobalFree(HandleValue memory)
{
    Table &t = table();
    const std::lock_guard guard(t.mutex);
    // erase returns the number of entries removed, 1 or 0.
    return t.blocks.erase(memory) ? 0 : memory;
}

qsizetype GlobalSize(HandleValue memory)
{
    Table &t = table();
    const std::lock_guard guard(t.mutex);
    const auto it = t.blocks.find(memory);
    return it == t.blocks.end() ? 0 : it->second.size;
}

} // namespace dlgapi
