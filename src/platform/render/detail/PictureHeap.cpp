#include "platform/render/detail/PictureHeap.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>

#include <mutex>

namespace {
// Above any picture or frame target (a 1080 x 1920 frame is 8 MB); 32 MB is the most glibc
// accepts. Setting it also stops glibc from moving its own threshold.
constexpr int kMmapThreshold = 32 << 20;
// Freed memory at the top of a heap is returned only past this much: a few levels' pictures.
constexpr int kTrimThreshold = 96 << 20;
}  // namespace

void KeepFreedPictureMemory() {
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
        mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    });
}
#else
void KeepFreedPictureMemory() {}
#endif
