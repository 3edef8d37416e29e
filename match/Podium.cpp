/*
 * Fills a podium that already stands in the scene. InScene looks it up under the main canvas; Show
 * switches it on, gives each place its player, spreads the places in use and hangs the two actions
 * on the buttons. The actions are added to the buttons, not swapped in, and OnDisable takes them
 * off, so the podium has to be switched off between two calls of Show or a click runs both sets.
 */
#include "match/Podium.h"

#include "match/Player.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ellipsis.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Overseer.h"

#include <algorithm>

Podium* Podium::InScene()
{
    GameObject* canvas = Overseer::mainCanvas.get();
    Transform* found = canvas ? canvas->transform().Find(NAME) : nullptr;
    return found ? found->gameObject().GetComponent<Podium>() : nullptr;
}

void Podium::Show(const std::string& winnerLine, const std::vector<Player*>& finishingOrder,
                  Action playAgain, Action menu)
{
    gameObject().SetActive(true);
    if (title) title->text = winnerLine;
    for (size_t i = 0; i < places.size(); ++i) {
        Place& place = places[i];
        // A place stays off when the order is too short or holds null there: two finishers on
        // three places leave the third off.
        bool stands = i < finishingOrder.size() && finishingOrder[i];
        if (GameObject* root = place.root.get()) root->SetActive(stands);
        if (stands) ShowPlace(place, *finishingOrder[i]);
    }
    CentrePlaces(std::min(finishingOrder.size(), places.size()));
    if (Button* again = playAgainButton.get()) again->onClick.AddListener(std::move(playAgain));
    if (Button* back = menuButton.get()) back->onClick.AddListener(std::move(menu));
}

void Podium::ShowPlace(Place& place, Player& player)
{
    if (Image* disc = place.disc.get()) disc->color = player.GetColor();
    bool photo = player.hasPhoto();
    if (Image* picture = place.photo.get()) {
        picture->sprite = photo ? player.photo : nullptr;
        // Without a sprite the picture is made fully transparent, so that it doesn't cover the
        // disc and the initials; its other colour channels stay as they were.
        picture->color.a = photo ? 1 : 0;
    }
    if (Text* letters = place.initials.get())
        letters->text = photo ? "" : Initials(player.playerName);
    if (Text* name = place.name.get()) ShowName(*name, player.playerName);
}

void Podium::ShowName(Text& label, const std::string& name)
{
    // One line: the largest size the whole name fits at, else an ellipsis at the smallest.
    label.resizeTextForBestFit = false;
    const float width = label.rectTransform().rect().width;
    for (int size = NAME_LARGEST; size >= NAME_SMALLEST; size -= 2) {
        // The steps 34, 32 and so on land exactly on 22, where the second condition lets any name
        // through, shortened if need be. With an odd distance between the two limits the loop
        // could end without setting a text.
        if (Ellipsis::Fit(name, width, label.fontStyle, size) != name && size > NAME_SMALLEST)
            continue;
        label.fontSize = size;
        label.text = Ellipsis::Fit(name, width, label.fontStyle, size);
        return;
    }
}

void Podium::CentrePlaces(size_t used)
{
    for (size_t i = 0; i < used; ++i) {
        RectTransform* rect = places[i].root ? RectTransform::Of(*places[i].root) : nullptr;
        if (!rect) continue;
        // Three places 200 apart stand at -200, 0 and 200, two at -100 and 100. The halving is
        // done in floats, or an even count would lose its half step; used - 1 can't wrap, as the
        // loop doesn't run for 0.
        float x = (static_cast<float>(i) - static_cast<float>(used - 1) / 2) * placeSpacing;
        // The height is kept, so places laid out at different levels stay so.
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    }
}

// Read back from the labels, so a name that was shortened comes with its ellipsis.
std::vector<std::string> Podium::shownNames() const
{
    std::vector<std::string> out;
    for (const Place& place : places)
        if (place.root && place.root->activeSelf() && place.name) out.push_back(place.name->text);
    return out;
}

bool Podium::isShown() const
{
    return gameObject().activeInHierarchy();
}

void Podium::OnDisable()
{
    if (Button* again = playAgainButton.get()) again->onClick.RemoveAllListeners();
    if (Button* back = menuButton.get()) back->onClick.RemoveAllListeners();
}

// Takes the first character of the first two words, in the case it was typed: "Anna Maria Lee"
// gives "AM", "anna" gives "a". Repeated spaces count as one gap, and an empty or blank name gives
// an empty text. Stepping by UTF-8 boundaries keeps a letter of several bytes whole.
std::string Podium::Initials(const std::string& name)
{
    std::string out;
    bool wordStart = true;
    int letters = 0;
    for (size_t i = 0; i < name.size() && letters < 2;) {
        size_t next = Utf8::NextBoundary(name, i);
        if (name[i] == ' ') {
            wordStart = true;
        } else if (wordStart) {
            out += name.substr(i, next - i);
            ++letters;
            wordStart = false;
        }
        i = next;
    }
    return out;
}
