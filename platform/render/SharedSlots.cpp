/*
 * Hands out places on shared square pages and takes them back. Take rounds a picture up to a slot
 * size and looks for a page of that size with a free slot, then for an emptied page, and last adds
 * one. Give returns the slot to its page; the last return clears the page's size, so that Take can
 * cut it anew.
 */
#include "platform/render/SharedSlots.h"

#include <algorithm>
#include <bit>

namespace {
int SlotSide(int picture)
{
    // The 2 is one edge pixel on each side: 14 gives 16, 15 gives 32.
    return std::max(16, static_cast<int>(std::bit_ceil(static_cast<unsigned>(picture + 2))));
}
} // namespace

SharedSlots::Slot SharedSlots::Take(int width, int height)
{
    Slot s;
    if (width < 1 || height < 1) return s;
    const int slotWidth = SlotSide(width), slotHeight = SlotSide(height);
    if (slotWidth > side || slotHeight > side) return s;
    auto withRoom = std::find_if(pages.begin(), pages.end(), [&](const Page& p) {
        return p.slotWidth == slotWidth && p.slotHeight == slotHeight && !p.freeSlots.empty();
    });
    if (withRoom == pages.end()) {
        withRoom = std::find_if(pages.begin(), pages.end(),
                                [](const Page& p) { return p.slotWidth == 0; });
        if (withRoom == pages.end()) withRoom = pages.insert(pages.end(), Page{});
        *withRoom = Page{slotWidth, slotHeight, {}, 0};
        const int slots = (side / slotWidth) * (side / slotHeight);
        // Pushed highest first, since slots are taken from the back: slot 0 goes out first.
        for (int slot = slots - 1; slot >= 0; --slot)
            withRoom->freeSlots.push_back(slot);
        s.newPage = true;
    }
    Page& page = *withRoom;
    s.page = static_cast<int>(withRoom - pages.begin());
    s.slot = page.freeSlots.back();
    page.freeSlots.pop_back();
    ++page.used;
    const int columns = side / page.slotWidth;
    // With a side of 256 and 32 x 32 slots there are 8 columns: slot 10 is column 2, row 1, so its
    // picture starts at (65, 33).
    s.x = (s.slot % columns) * page.slotWidth + 1;
    s.y = (s.slot / columns) * page.slotHeight + 1;
    return s;
}

bool SharedSlots::Give(const Slot& s)
{
    if (s.page < 0 || s.page >= static_cast<int>(pages.size())) return false;
    Page& page = pages[static_cast<size_t>(s.page)];
    if (page.slotWidth == 0 || page.used == 0) return false;
    page.freeSlots.push_back(s.slot);
    if (--page.used > 0) return false;
    // Cleared in place, not erased, so slots held on later pages keep a valid page index.
    page = Page{};
    return true;
}

int SharedSlots::pagesInUse() const
{
    return static_cast<int>(
        std::count_if(pages.begin(), pages.end(), [](const Page& p) { return p.slotWidth > 0; }));
}
