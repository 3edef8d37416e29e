// Where small pictures go when they share textures: pages of same-sized slots, one slot size
// a page, each slot a picture's size and a pixel of its own edge around it (rounded up to a
// power of two, 16 at least), so that filtering at its edge reads no neighbour.
#pragma once

#include <vector>

class SharedSlots {
  public:
    explicit SharedSlots(int pageSide) : side(pageSide) {}

    struct Slot {
        int page = -1; // -1: the picture does not fit a page
        int slot = 0;
        int x = 0, y = 0;     // the picture's top-left pixel on its page (inside the edge)
        bool newPage = false; // the page was made for it (its texture is to be made)
    };
    // A slot for a width x height picture, on a page of its slot size with room, else on a
    // new page (one emptied before, if any).
    Slot Take(int width, int height);
    // Gives the slot back; true when its page is left empty (its texture can go).
    bool Give(const Slot& slot);
    int pageSide() const { return side; }
    int pagesInUse() const;

  private:
    struct Page {
        int slotWidth = 0, slotHeight = 0; // 0: empty, free for any size
        std::vector<int> freeSlots;
        int used = 0;
    };
    int side;
    std::vector<Page> pages;
};
