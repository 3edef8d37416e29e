// The setup screen's board chips, a page at a time once there are more than fit: two lines of
// three chips, and below them the buttons to the page before and after with "page / pages".
// So the chips keep their size however many boards there are, and Let's play! stays on screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

class Button;
class GameObject;
class Text;

class BoardPages : public Component {
  public:
    static constexpr int PER_LINE = 3;
    static constexpr int LINES_PER_PAGE = 2;
    static constexpr int PER_PAGE = PER_LINE * LINES_PER_PAGE;
    static constexpr const char* PREVIOUS = "BoardsPrevious";
    static constexpr const char* NEXT = "BoardsNext";
    static constexpr const char* PAGE_LABEL = "BoardsPage";

    std::vector<Ref<GameObject>> chips; // in board order
    Ref<Button> previous;
    Ref<Button> next;
    Ref<Text> pageLabel;

    static int PagesFor(int boards) { return boards <= 0 ? 1 : (boards + PER_PAGE - 1) / PER_PAGE; }
    // The page that holds chip index; shows it.
    void ShowPageOf(int index);
    void Show(int page);
    void Turn(int by) { Show(page + by); }
    int currentPage() const { return page; }
    int pageCount() const { return PagesFor(static_cast<int>(chips.size())); }

  private:
    int page = 0;
};
