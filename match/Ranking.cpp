#include "match/Ranking.h"

#include "match/Field.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Ellipsis.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {
// A token on no field ranks as if on number 0.
int SortKey(const Player& p)
{
    return p.field ? p.field->number : 0;
}

// Null when the path leads nowhere or the object there lacks the component; callers take either as
// a part the template left out.
template <typename T> T* PartOf(GameObject& row, const char* path)
{
    Transform* part = row.transform().Find(path);
    return part ? part->gameObject().GetComponent<T>() : nullptr;
}
} // namespace

void Ranking::Init()
{
    // Without a match the players already in the list are kept.
    if (GameController* controller = match.get()) players = controller->players;
    // All three lists get their full length before any row exists, so an index stays valid even
    // when its row can't be made; the null entries are skipped later.
    ranks.assign(players.size(), nullptr);
    parts.assign(players.size(), {});
    shown.assign(players.size(), nullptr);

    RectTransform* rows = content.get();
    for (size_t i = 0; i < players.size(); ++i) {
        if (!rows) break;
        rows->SetSizeDelta({0, rows->sizeDelta().y + ROW_HEIGHT});
        GameObject* row = Instantiate(rankTemplate, &rows->transform());
        if (!row) continue;
        row->transform().SetLocalScale(Vector3::one());
        if (RectTransform* rect = RectTransform::Of(*row)) {
            rect->SetSizeDelta({ROW_WIDTH, ROW_HEIGHT});
            // Rows hang downwards from the content's anchor: the first at -50, the second at -100,
            // and so on.
            rect->SetAnchoredPosition({0, -ROW_HEIGHT * static_cast<float>(i + 1)});
        }
        ranks[i] = PartOf<Text>(*row, ROW_LABEL);
        if (!ranks[i]) ranks[i] = row->GetComponentInChildren<Text>(true);
        parts[i] = PartsOf(*row);
        if (Player* p = players[i].get(); p && ranks[i]) {
            ranks[i]->text =
                std::to_string(i + 1) + ". " + p->playerName + " - " + std::to_string(SortKey(*p));
            ranks[i]->color = p->GetColor();
        }
    }
    if (GameObject* copy = activeCopy.get()) {
        copyParts = PartsOf(*copy);
        copyLabel = PartOf<Text>(*copy, ROW_LABEL);
    }
    if (players.size() > MAX_ROWS_WITHOUT_SCROLLING)
        if (ScrollRect* scroll = gameObject().GetComponentInChildren<ScrollRect>(true))
            scroll->vertical = true;
    Refresh();
}

Ranking::RowParts Ranking::PartsOf(GameObject& row)
{
    RowParts found;
    if (Transform* highlight = row.transform().Find(ROW_HIGHLIGHT))
        found.highlight = &highlight->gameObject();
    found.disc = PartOf<Image>(row, ROW_DISC);
    found.photo = PartOf<Image>(row, ROW_PHOTO);
    found.initial = PartOf<Text>(row, ROW_INITIAL);
    return found;
}

// The sort is stable, so players on the same field keep their turn order: fields 5, 9, 5 give
// second, first, third. Null tokens are left out, so the result can be shorter than players and
// its indexes are places, not player numbers.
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
    MarkActive();
}

void Ranking::SetRank(int index, Player& player)
{
    if (index < 0 || index >= static_cast<int>(ranks.size())) return;
    Text* label = ranks[index].get();
    if (!label) return;
    std::string place = std::to_string(index + 1) + ". ";
    // A finished player's row drops the number: "1. Anna" instead of "1. Anna - 40".
    std::string field = player.finished ? "" : " - " + std::to_string(SortKey(player));
    label->text = place + FittedName(*label, place, player.playerName, field) + field;
    label->color = player.GetColor();
    // Set only for a row with a label; MarkActive can't highlight a row whose entry here is null.
    shown[index] = &player;
    ShowFace(parts[index], player);
}

void Ranking::ShowFace(RowParts& row, Player& player)
{
    Color color = player.GetColor();
    if (Image* disc = row.disc.get()) disc->color = color;
    bool photo = player.hasPhoto();
    if (Image* picture = row.photo.get()) {
        picture->sprite = photo ? player.photo : nullptr;
        picture->gameObject().SetActive(photo);
    }
    if (Text* initial = row.initial.get()) {
        initial->text = Player::FirstLetter(player.playerName);
        initial->color = Color::InkOn(color);
        initial->gameObject().SetActive(!photo);
    }
}

// Only the name gives way; the place and the number are measured first and keep their full width.
// In a label 300 wide, with 20 for the place and 40 for the number, the name gets 300 - 20 - 40 -
// 2 = 238.
std::string Ranking::FittedName(const Text& label, const std::string& before,
                                const std::string& name, const std::string& after)
{
    TextRasterizer& raster = TextRasterizer::Get(label.fontStyle);
    int px = std::max(1, label.fontSize);
    // A pixel each side for the kerning across the joins.
    float room =
        label.rectTransform().rect().width -
        static_cast<float>(raster.MeasureWidth(before, px) + raster.MeasureWidth(after, px)) - 2;
    return Ellipsis::Fit(name, room, label.fontStyle, label.fontSize);
}

// Null without a match, for an index outside the list, for a lost token and for a finished player,
// who therefore isn't highlighted even while the controller still names them.
Player* Ranking::ActivePlayer() const
{
    GameController* controller = match.get();
    if (!controller) return nullptr;
    int active = controller->activePlayer();
    if (active < 0 || active >= static_cast<int>(players.size())) return nullptr;
    Player* player = players[active].get();
    return player && !player->finished ? player : nullptr;
}

void Ranking::MarkActive()
{
    Player* active = ActivePlayer();
    // Stored even when null, because LateUpdate compares against it; otherwise the marking would
    // run again each frame while nobody is active.
    shownActivePlayer = active;
    shownActive = -1;
    for (size_t row = 0; row < parts.size(); ++row) {
        // The test for active keeps a row with a null entry from matching when nobody's turn is
        // on.
        bool on = active && shown[row].get() == active;
        if (on) shownActive = static_cast<int>(row);
        if (GameObject* highlight = parts[row].highlight.get())
            if (highlight->activeSelf() != on) highlight->SetActive(on);
    }
    RepeatActiveRow();
}

void Ranking::RepeatActiveRow()
{
    Text* label = copyLabel.get();
    if (!label) return;
    // With nobody's turn on (the match over), the first place stands in.
    Player* player = shownActivePlayer.get();
    int index = shownActive;
    if (!player && !shown.empty()) {
        index = 0;
        player = shown[0].get();
    }
    Text* row = player && index >= 0 ? ranks[index].get() : nullptr;
    if (!row) player = nullptr;
    std::string text = row ? row->text : std::string();
    if (label->text != text) label->text = text;
    if (player) ShowFace(copyParts, *player);
    if (Image* disc = copyParts.disc.get()) disc->gameObject().SetActive(player != nullptr);
}

void Ranking::LateUpdate()
{
    // Only the active player is compared here; a changed field or name needs Refresh.
    if (ActivePlayer() != shownActivePlayer.get()) MarkActive();
}
