#include "drawing/PictureBuffers.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Smaller pictures cost little to allocate; the kept buffers are bounded so
// that an idle window does not hold more than a page's worth of pixels.
constexpr qsizetype SmallestKept = 128 * 1024;
constexpr qsizetype MostBytesKept = 24 * 1024 * 1024;

// The buffer's size is kept in front of its pixels, so a picture's release
// needs nothing but the buffer.
constexpr qsizetype HeaderBytes = 16;

struct KeptBuffer {
    qsizetype Bytes = 0;
    void* Block = nullptr;
};

// A fresh block's pages are made ready in one call: touched one by one as a
// picture is first filled, each page cost the processor a trip into the kernel
// (a third of the first chart page's drawing). A kernel without the call
// leaves the pages to come as before.
void PrepareWholePages(char* pixels, qsizetype bytes)
{
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(pixels) + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(pixels) + bytes) / pageSize * pageSize;
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

class KeptBuffers {
public:
    void* Take(qsizetype bytes)
    {
        {
            const std::lock_guard<std::mutex> hold(Lock);
            const auto same = std::find_if(Kept.begin(), Kept.end(),
                                           [bytes](const KeptBuffer& kept) { return kept.Bytes == bytes; });
            if (same != Kept.end()) {
                void* const block = same->Block;
                KeptBytes -= bytes;
                Kept.erase(same);
                ASAN_UNPOISON_MEMORY_REGION(block, HeaderBytes + bytes);
                return block;
            }
        }
        void* const block = std::malloc(HeaderBytes + bytes);
        if (block == nullptr)
            return nullptr;
        *static_cast<qsizetype*>(block) = bytes;
        PrepareWholePages(static_cast<char*>(block) + HeaderBytes, bytes);
        return block;
    }

    // A buffer comes back once no picture uses it; the oldest kept go first
    // when there are too many bytes. Kept ones are poisoned, so a stale
    // pointer into one is still caught under the sanitizer.
    void Give(void* block)
    {
        const qsizetype bytes = *static_cast<const qsizetype*>(block);
        if (bytes > MostBytesKept) {
            std::free(block);
            return;
        }
        const std::lock_guard<std::mutex> hold(Lock);
        while (KeptBytes + bytes > MostBytesKept) {
            KeptBytes -= Kept.front().Bytes;
            ASAN_UNPOISON_MEMORY_REGION(Kept.front().Block, HeaderBytes + Kept.front().Bytes);
            std::free(Kept.front().Block);
            Kept.pop_front();
        }
        ASAN_POISON_MEMORY_REGION(block, HeaderBytes + bytes);
        Kept.push_back({bytes, block});
        KeptBytes += bytes;
    }

private:
    std::mutex Lock;
    std::deque<KeptBuffer> Kept;
    qsizetype KeptBytes = 0;
};

// Never destroyed: a picture held by a static may be released after the
// program's statics are gone.
KeptBuffers& Buffers()
{
    static KeptBuffers* const buffers = new KeptBuffers;
    return *buffers;
}

void GiveBack(void* block) { Buffers().Give(block); }

} // namespace

QImage NewPicture(QSize size, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = ((qsizetype(size.width()) * depth + 31) / 32) * 4;
    const qsizetype bytes = bytesPerLine * size.height();
    if (size.isEmpty() || bytes < SmallestKept)
        return QImage(size, format);
    void* const block = Buffers().Take(bytes);
    if (block == nullptr)
        return QImage(size, format);
    uchar* const pixels = static_cast<uchar*>(block) + HeaderBytes;
    return QImage(pixels, size.width(), size.height(), bytesPerLine, format, GiveBack, block);
}
