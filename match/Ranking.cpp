#include "match/Ranking.h"

#include "match/Field.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {
int SortKey(const Player& p)
{
    return p.field ? p.field->number : 0;
}
} // namespace

void Ranking::Init()
{
    if (GameController* controller = GameController::instance.get()) players = controller->players;
    ranks.assign(players.size(), nullptr);

    RectTransform* rows = content.get();
    for (size_t i = 0; i < players.size(); ++i) {
        if (!rows) break;
        rows->SetSizeDelta({0, rows->sizeDelta().y + ROW_HEIGHT});
        GameObject* row = Instantiate(rankTemplate, &rows->transform());
        if (!row) continue;
        row->transform().SetLocalScale(Vector3::one());
        if (RectTransform* rect = RectTransform::Of(*row)) {
            rect->SetSizeDelta({ROW_WIDTH, ROW_HEIGHT});
            rect->SetAnchoredPosition({0, -ROW_HEIGHT * static_cast<float>(i + 1)});
        }
        ranks[i] = row->GetComponentInChildren<Text>(true);
        if (Player* p = players[i].get(); p && ranks[i]) {
            ranks[i]->text =
                std::to_string(i + 1) + ". " + p->playerName + " - " + std::to_string(SortKey(*p));
            ranks[i]->color = p->GetColor();
        }
    }
    if (players.size() > MAX_ROWS_WITHOUT_SCROLLING)
        if (ScrollRect* scroll = gameObject().GetComponentInChildren<ScrollRect>(true))
            scroll->vertical = true;
    Refresh();
}

std::vector<Player*> Ranking::Order() const
{
    struct Entry {
        Player* player;
        int key;
    };
    std::vector<Entry> order;
    for (const Ref<Player>& ref : players)
        if (Player* p = ref.get()) order.push_back({p, SortKey(*p)});
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry& a, const Entry& b) { return a.key > b.key; });
    std::vector<Player*> out;
    for (const Entry& e : order)
        out.push_back(e.player);
    return out;
}

void Ranking::Refresh()
{
    std::vector<Player*> order = Order();
    for (size_t place = 0; place < order.size(); ++place)
        SetRank(static_cast<int>(place), *order[place]);
}

void Ranking::SetRank(int index, Player& player)
{
    if (index < 0 || index >= static_cast<int>(ranks.size())) return;
    Text* label = ranks[index].get();
    if (!label) return;
    std::string text = std::to_string(index + 1) + ". " + player.playerName;
    if (!player.finished) text += " - " + std::to_string(SortKey(player));
    label->text = text;
    label->color = player.GetColor();
}
