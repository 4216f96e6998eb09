// memory.h -- the allocation wrappers, which keep a running total of bytes obtained.
//
// Owners free with std::free. The line and file are carried for the log only. Any thread.
#pragma once

#include <atomic>
#include <cstddef>

#include "platform/types.h"

// Bytes obtained through Malloc and Calloc so far; 64 bits, so a long run cannot overflow it.
extern std::atomic<s64> gAllocatedBytes;

// Null for size 0 (nothing counted) or when allocation fails ("we could not malloc %d \n").
void* Malloc(size_t size, int line, const char* file);
// Zeroed; null when either argument is 0 or when allocation fails, including a product that
// does not fit ("we could not Calloc %d \n").
void* Calloc(size_t count, size_t size, int line, const char* file);
