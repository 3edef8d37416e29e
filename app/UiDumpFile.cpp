/*
 * Gathers the visible widgets, the panels and the board's fields into one JSON text and replaces
 * the file when that text differs from the last one written. BeginFrame notes the scene's name;
 * EndFrame goes on only if the name still holds and INTERVAL has passed since the last look.
 * WriteNow makes neither check, so a direct call writes any change at once.
 */
#include "app/UiDumpFile.h"

#include "match/Field.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/AtomicFileWriter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSnapshot.h"
#include "scenes/BoardPieces.h"
#include "scenes/HandOverBanner.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {
// The board's fields where the camera shows them, so a window test can tell what covers them.
void AddFields(float pixelsPerPoint, std::vector<UiSnapshot::Widget>& out)
{
    // Looked up anew for each dump, so no pointer outlives its scene; a scene without a track or a
    // main camera just adds no fields.
    GameObject* track = GameObject::Find("Track");
    Camera* camera = Camera::main();
    if (!track || !camera || !track->activeInHierarchy()) return;
    for (size_t i = 0; i < track->transform().childCount(); ++i) {
        GameObject& obj = track->transform().GetChild(i)->gameObject();
        const Field* field = obj.GetComponent<Field>();
        if (!field || !obj.activeInHierarchy()) continue;
        Vector3 centre = obj.transform().position();
        // The tile as drawn: a dense board draws its tiles smaller than the field.
        float half = BoardPieces::TILE_SIDE * obj.transform().lossyScale().x / 2;
        if (Transform* tile = obj.transform().Find("Tile"))
            if (auto* sprite = tile->gameObject().GetComponent<SpriteRenderer>()) {
                // The drawn sprite's corners replace the estimate from the field's scale: corners
                // at x 1 and 3 give a half side of 1.
                Vector3 corners[4];
                sprite->GetWorldCorners(corners);
                half = std::abs(corners[1].x - corners[0].x) / 2;
            }
        Vector3 a = camera->WorldToScreenPoint(centre - Vector3{half, half, 0});
        Vector3 b = camera->WorldToScreenPoint(centre + Vector3{half, half, 0});
        // Either projected corner may have the smaller x or y, so min and abs keep the corner
        // lowest and the size from going negative.
        Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                    std::abs(b.y - a.y)};
        UiSnapshot::Widget w;
        w.name = obj.name();
        w.path = UiSnapshot::PathOf(obj);
        if (const Text* title = field->fieldText.get()) w.label = title->text;
        w.window = UiSnapshot::ScreenToWindow(screen, pixelsPerPoint);
        out.push_back(std::move(w));
    }
}

// The panels that tell the players something without taking a press: the coach line, a hint,
// the hand-over banner.
void AddPanels(float pixelsPerPoint, std::vector<UiSnapshot::Widget>& out)
{
    for (const char* name : {BoardPieces::COACH_LINE, BoardPieces::HINT_POPUP}) {
        GameObject* obj = GameObject::Find(name);
        const RectTransform* rect = obj ? RectTransform::Of(*obj) : nullptr;
        Rect screen;
        // A null object leaves rect null, and rect is tested first, so obj is not dereferenced
        // when the panel isn't found.
        if (!rect || !obj->activeInHierarchy() || !UiSnapshot::ScreenRectOf(*rect, screen))
            continue;
        UiSnapshot::Widget w;
        w.name = obj->name();
        w.path = UiSnapshot::PathOf(*obj);
        if (const Text* text = obj->GetComponentInChildren<Text>()) w.label = text->text;
        w.window = UiSnapshot::ScreenToWindow(screen, pixelsPerPoint);
        out.push_back(std::move(w));
    }
}
} // namespace

UiDumpFile::UiDumpFile(std::string p) : path(std::move(p)) {}

bool UiDumpFile::BeginFrame()
{
    frameScene = SceneManager::GetActiveScene().name;
    return true;
}

void UiDumpFile::EndFrame()
{
    // A scene loaded during this frame has not had its first frame yet: its labels and layout
    // settle in the next one.
    if (SceneManager::GetActiveScene().name != frameScene) return;
    auto now = std::chrono::steady_clock::now();
    if (now - lastLook < INTERVAL) return;
    // Set before the write, so an unchanged dump or a failed write also waits out the interval
    // before the next look.
    lastLook = now;
    WriteNow();
}

void UiDumpFile::WriteNow()
{
    const float pixelsPerPoint = Screen::pixelsPerPoint();
    std::vector<UiSnapshot::Widget> widgets = UiSnapshot::VisibleWidgets(pixelsPerPoint);
    AddPanels(pixelsPerPoint, widgets);
    AddFields(pixelsPerPoint, widgets);
    std::string dump = UiSnapshot::ToJson(SceneManager::GetActiveScene().name, widgets);
    // The text holds the scene's name too, so a change of scene alone is enough for a new write.
    if (dump == written) return;
    AtomicFileWriter writer(path);
    std::string error;
    // A view into dump, not a copy: dump must stay unmoved until Commit is done.
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(dump.data()), dump.size());
    // Commit runs only after a successful Write. On failure `written` keeps its old value, so the
    // next look tries the same dump again, while `warned` limits the log to one message per
    // object.
    if (!writer.Write(bytes, &error) || !writer.Commit(&error)) {
        if (!warned) Log::Warning("The widget dump " + path + " can't be written: " + error);
        warned = true;
        return;
    }
    written = std::move(dump);
}
