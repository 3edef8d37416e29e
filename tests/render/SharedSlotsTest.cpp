/*
 * Checks how pictures are given room on shared pages, here 64 pixels a side, working from sizes
 * alone with nothing drawn. Take adds a one pixel edge on every side, rounds the result up to a
 * slot size and returns a page and a corner; Give hands the slot back and tells whether its page
 * is now empty. A page serves one slot size until it empties, so the order of the Take and Give
 * calls decides what each test expects.
 */
#include "platform/render/SharedSlots.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

TEST(SharedSlots, PicturesOfOneSizeFillAPageSlotBySlotWithAnEdgeAround)
{
    SharedSlots slots(64);
    // 20 x 10 pictures take 32 x 16 slots: two across, four down.
    std::set<std::pair<int, int>> corners;
    for (int i = 0; i < 8; ++i) {
        const SharedSlots::Slot s = slots.Take(20, 10);
        ASSERT_EQ(s.page, 0) << i;
        EXPECT_EQ(s.newPage, i == 0) << i;
        // The corner returned is the picture's own, one pixel in from the slot's: 1 or 33 across
        // and 1, 17, 33 or 49 down.
        EXPECT_EQ((s.x - 1) % 32, 0) << "the edge pixel lies inside the slot";
        EXPECT_EQ((s.y - 1) % 16, 0);
        EXPECT_LE(s.x + 20 + 1, 64) << "the picture and its edge stay on the page";
        EXPECT_LE(s.y + 10 + 1, 64);
        corners.insert({s.x, s.y});
    }
    EXPECT_EQ(corners.size(), 8u) << "no two share a slot";
    const SharedSlots::Slot ninth = slots.Take(20, 10);
    EXPECT_EQ(ninth.page, 1) << "a full page: the next one";
    EXPECT_TRUE(ninth.newPage);
    EXPECT_EQ(slots.pagesInUse(), 2);
}

TEST(SharedSlots, SizesKeepToTheirOwnPagesAndEmptiedPagesAreReused)
{
    SharedSlots slots(64);
    const SharedSlots::Slot small = slots.Take(10, 10); // 16 x 16 slots
    const SharedSlots::Slot wide = slots.Take(40, 10);  // 64 x 16
    EXPECT_NE(small.page, wide.page);
    // With its edge this is 14 x 7, which still takes a 16 x 16 slot.
    const SharedSlots::Slot another = slots.Take(12, 5);
    EXPECT_EQ(another.page, small.page) << "the same slot size: the same page";
    EXPECT_FALSE(another.newPage);

    EXPECT_FALSE(slots.Give(small)) << "its page still holds another";
    const SharedSlots::Slot again = slots.Take(14, 14);
    EXPECT_EQ(again.page, small.page);
    EXPECT_EQ(again.x, small.x) << "a slot given back is taken again";
    EXPECT_TRUE(slots.Give(wide)) << "its page is left empty";
    EXPECT_EQ(slots.pagesInUse(), 1);
    const SharedSlots::Slot tall = slots.Take(10, 40); // 16 x 64: the emptied page, made anew
    EXPECT_EQ(tall.page, wide.page);
    EXPECT_TRUE(tall.newPage);
    EXPECT_EQ(slots.pagesInUse(), 2);
}

TEST(SharedSlots, WhatDoesNotFitAPageOrIsEmptyGetsNoSlot)
{
    SharedSlots slots(64);
    // 63 and its two edge pixels make 65, one more than the page has.
    for (auto [w, h] : {std::pair{63, 10}, std::pair{10, 63}, std::pair{0, 10}, std::pair{10, -1}})
        EXPECT_EQ(slots.Take(w, h).page, -1) << w << " x " << h;
    EXPECT_EQ(slots.Take(62, 62).page, 0) << "with its edge it just fits";
    EXPECT_FALSE(slots.Give(SharedSlots::Slot{})) << "no slot: nothing to give back";
}

} // namespace
