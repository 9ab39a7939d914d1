/*
 * Checks how the panel's bit planes become a picture: the colour pair chosen from the light and
 * dim flags, the mix of three layers into one pixel, and the drawing calls that set or clear plane
 * bits. Each test draws into its own fresh DisplayPlanes, so order matters only inside a test.
 * Composition reads the planes of the current page and skips hidden layers.
 */
#include <gtest/gtest.h>

#include "frontpanel/display_planes.h"

namespace {

struct ColourCase {
    bool light, dim;
    Rgb background, foreground;
};

class Colours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(Colours, FollowLightAndDim) {
    const ColourCase c = GetParam();
    const DisplayColours got = display_colours(c.light, c.dim);
    EXPECT_EQ(got.background, c.background);
    EXPECT_EQ(got.foreground, c.foreground);
}

// Dimming raises the foreground from black to about half the background: 64 on 128, 128 on 255.
INSTANTIATE_TEST_SUITE_P(AllFour, Colours,
                         ::testing::Values(ColourCase{false, false, {128, 128, 128}, {0, 0, 0}},
                                           ColourCase{false, true, {128, 128, 128}, {64, 64, 64}},
                                           ColourCase{true, false, {255, 255, 255}, {0, 0, 0}},
                                           ColourCase{true, true, {255, 255, 255}, {128, 128, 128}}));

// One pixel with every combination of the three layers: base, xor inverse, or overlay.
TEST(Composition, BaseXorInverseOrOverlay) {
    // For example, bits 3 sets base and inverse, which cancel to off, while bits 7 adds the
    // overlay and is on.
    for (int bits = 0; bits < 8; ++bits) {
        DisplayPlanes d;
        d.pixel(0, 5, 5, bits & 1);
        d.pixel(1, 5, 5, (bits >> 1) & 1);
        d.pixel(2, 5, 5, (bits >> 2) & 1);
        const bool expected = (((bits & 1) != 0) != ((bits & 2) != 0)) || (bits & 4) != 0;
        EXPECT_EQ(d.composed_on(5, 5), expected) << bits;
    }
}

TEST(Composition, HiddenLayersAndThePageChooseThePlanes) {
    DisplayPlanes d;
    d.pixel(0, 1, 1, 1);
    d.pixel(1, 1, 1, 1);
    EXPECT_FALSE(d.composed_on(1, 1));
    d.set_layer_visible(1, false);
    EXPECT_TRUE(d.composed_on(1, 1));
    d.set_layer_visible(0, false);
    EXPECT_FALSE(d.composed_on(1, 1));

    // Plane 3 is the base layer of page 1, so this pixel stays unseen until the page changes.
    d.pixel(3, 2, 2, 1);
    d.set_layer_visible(0, true);
    EXPECT_FALSE(d.composed_on(2, 2));
    d.set_page(1);
    EXPECT_TRUE(d.composed_on(2, 2));
    EXPECT_FALSE(d.composed_on(1, 1));
    d.set_page(7);  // ignored
    EXPECT_EQ(d.page(), 1);
}

TEST(DisplayPlanes, ClipsAndIgnoresPlanesAboveFive) {
    DisplayPlanes d;
    d.fill(0, -10, -10, 400, 300, 1);
    EXPECT_TRUE(d.get(0, 0, 0));
    EXPECT_TRUE(d.get(0, 319, 239));
    d.pixel(6, 3, 3, 1);
    d.fill(9, 0, 0, 320, 240, 1);
    // Clearing off-screen must not wrap into a neighbouring row, or all() below would find a hole.
    d.pixel(0, 320, 0, 0);
    d.pixel(0, -1, 0, 0);
    for (int p = 1; p < plane_count; ++p) EXPECT_FALSE(d.plane(p).any()) << p;
    EXPECT_TRUE(d.plane(0).all());
}

TEST(DisplayPlanes, LineLeavesItsEndPointUndrawn) {
    DisplayPlanes d;
    d.line(0, 10, 10, 14, 10, 1);
    for (int x = 10; x < 14; ++x) EXPECT_TRUE(d.get(0, x, 10));
    EXPECT_FALSE(d.get(0, 14, 10));
    d.line(0, 20, 20, 20, 20, 1);
    EXPECT_FALSE(d.get(0, 20, 20));
    d.line(0, 0, 30, 3, 33, 1);  // diagonal
    EXPECT_TRUE(d.get(0, 2, 32));
    EXPECT_FALSE(d.get(0, 3, 33));
}

TEST(DisplayPlanes, BitsWriteSetAndClearMostSignificantFirst) {
    DisplayPlanes d;
    d.fill(0, 0, 0, 16, 1, 1);
    // The bits 101 land on x 2 to 4; the row was filled first so that the zero visibly clears x 3.
    d.bits(0, 2, 0, 0b10100000, 3);
    EXPECT_TRUE(d.get(0, 2, 0));
    EXPECT_FALSE(d.get(0, 3, 0));
    EXPECT_TRUE(d.get(0, 4, 0));
    EXPECT_TRUE(d.get(0, 5, 0));  // beyond the count: untouched
    d.bits(0, 8, 0, 0x00, 12);    // at most 8
    EXPECT_FALSE(d.get(0, 15, 0));
}

}  // namespace
