// The sanitized builds link a copy of the ephemeris library whose calls to realloc come here.
//
// The library reads its star catalogue (some 1,400 stars) by growing one array a record at a
// time. Under the address sanitizer every realloc is a fresh block, a copy and a quarantined
// free, so the catalogue took over a second to read instead of a few milliseconds, and it is
// read again whenever the ephemeris path changes. Here a block grows by half again when it
// must move, and the room past the size asked for is poisoned: a read past the end is still
// reported, and the library sees exactly the realloc it asked for.
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern "C" void* ZorvaneLibraryRealloc(void* block, size_t size)
{
    if (block == nullptr || size == 0)
        return realloc(block, size);
    char* const bytes = static_cast<char*>(block);
    const size_t room = __sanitizer_get_allocated_size(block);
    if (size <= room) {
        __asan_unpoison_memory_region(bytes, size);
        __asan_poison_memory_region(bytes + size, room - size);
        return block;
    }
    // The size the library last asked for ends where the poisoned room begins.
    const void* const roomStart = __asan_region_is_poisoned(block, room);
    const size_t used = roomStart != nullptr ? static_cast<const char*>(roomStart) - bytes : room;
    const size_t grown = std::max(size, room + room / 2);
    char* const moved = static_cast<char*>(malloc(grown));
    if (moved == nullptr)
        return nullptr;
    memcpy(moved, bytes, used);
    free(block);
    __asan_poison_memory_region(moved + size, grown - size);
    return moved;
}
