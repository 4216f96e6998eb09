// memory.cpp -- Malloc and Calloc over the runtime allocator; owns gAllocatedBytes.
#include "shell/memory.h"

#include <cstdint>
#include <cstdlib>

#include "platform/debug_log.h"

std::atomic<s64> gAllocatedBytes{0};

void* Malloc(size_t size, int, const char*)
{
    if (size == 0)
        return nullptr;
    void* block = std::malloc(size);
    if (block == nullptr) {
        DebugPrint("we could not malloc %zu \n", size);
        return nullptr;
    }
    gAllocatedBytes += static_cast<s64>(size);
    return block;
}

void* Calloc(size_t count, size_t size, int, const char*)
{
    if (count == 0 || size == 0)
        return nullptr;
    // calloc checks the product itself; the log shows it saturated when it would wrap.
    const bool wraps = count > SIZE_MAX / size;
    void* block = wraps ? nullptr : std::calloc(count, size);
    if (block == nullptr) {
        DebugPrint("we could not Calloc %zu \n", wraps ? SIZE_MAX : count * size);
        return nullptr;
    }
    gAllocatedBytes += static_cast<s64>(count * size);
    return block;
}
