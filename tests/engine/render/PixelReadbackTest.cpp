/*
 * Checks the two byte-level helpers for pixels read back from GL: counting the pixels whose alpha
 * is zero, and turning the row order round in place.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/render/PixelReadback.h"

using namespace engine;

TEST(PixelReadback, TransparentCountMatchesAPlainCountForEveryLengthAndOffset)
{
    random::seed(7);
    std::vector<std::uint8_t> rgba(4 * 1100 + 4);
    for (std::uint8_t& byte : rgba) byte = static_cast<std::uint8_t>(random::nextInt(0, 3));  // alpha 0 often
    for (std::size_t offset : {0u, 1u, 3u}) {
        // Covers each length up to 599, then 600 to 1085 in steps of 97; at offset 3 even 1100
        // pixels would end within the 4404 bytes allocated.
        for (std::size_t pixels = 0; pixels <= 1100; pixels += pixels < 600 ? 1 : 97) {
            const std::uint8_t* base = rgba.data() + offset;  // unaligned starts too
            std::size_t expected = 0;
            for (std::size_t i = 0; i < pixels; ++i) expected += base[i * 4 + 3] == 0;
            ASSERT_EQ(countTransparentPixels(base, pixels), expected) << pixels << " pixels at offset " << offset;
        }
    }
    // Only alpha counts: colour bytes of zero or alpha of one do not.
    const std::uint8_t mixed[12] = {0, 0, 0, 1, 9, 9, 9, 0, 0, 0, 0, 0};
    EXPECT_EQ(countTransparentPixels(mixed, 3), 2u);
}

TEST(PixelReadback, FlipRowsReversesTheRowOrder)
{
    std::vector<std::uint8_t> rows = {1, 1, 2, 2, 3, 3};
    // Width 1, height 3 and 2 bytes per pixel make rows of 2 bytes.
    flipRows(rows.data(), 1, 3, 2);
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{3, 3, 2, 2, 1, 1}));
    flipRows(rows.data(), 2, 1, 3);  // one row: unchanged
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{3, 3, 2, 2, 1, 1}));
}
