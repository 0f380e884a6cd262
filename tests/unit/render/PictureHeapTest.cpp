#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/TextureCache.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>

// Once a renderer holds pictures, a block the size of a large one is carved from the heap and
// stays there when freed, instead of being mapped and unmapped on the frame a level goes.
// 30 MB: above anything an earlier test may have freed, which moves glibc's own threshold.
TEST(PictureHeapTest, PictureSizedBlocksStayInTheHeap) {
    TextureCache cache(nullptr);
    const std::size_t mappedBefore = mallinfo2().hblks;
    void* block = std::malloc(30u << 20);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mallinfo2().hblks, mappedBefore);
    const std::size_t heap = mallinfo2().arena;
    std::free(block);
    EXPECT_EQ(mallinfo2().arena, heap);
}
#endif
