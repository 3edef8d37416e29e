/*
 * Puts the menu scene together in code: the camera, the app object, the event system and the main
 * canvas, then the content on it. The context taken from the app object runs through the build:
 * its language goes to the canvas, and the whole of it to the setup screen and the how-to-play
 * button. The how-to-play card goes under the canvas's dialogs instead of its content.
 */
#include "scenes/CustomizeGameScene.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeSprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/AppObject.h"
#include "scenes/DialogStyle.h"
#include "scenes/HowToPlayButton.h"
#include "scenes/HowToPlayCard.h"
#include "scenes/MainCanvas.h"
#include "scenes/SceneControls.h"
#include "scenes/SetupScreen.h"
#include "services/TranslatedText.h"

void CustomizeGameScene::BuildWelcome(Canvas& canvas)
{
    Transform& content = MainCanvas::Content(canvas);
    // Soft bubbles in the background, for a bit of party.
    struct Bubble {
        Vector2 anchor;
        float size;
        Color color;
    };
    const Bubble bubbles[] = {{{0.08f, 0.18f}, 420, {1, 1, 1, 0.16f}},
                              {{0.92f, 0.78f}, 520, {1, 0.93f, 0.55f, 0.22f}},
                              {{0.78f, 0.12f}, 300, {0.98f, 0.45f, 0.55f, 0.18f}},
                              {{0.22f, 0.86f}, 260, {0.55f, 0.75f, 1, 0.18f}}};
    for (const Bubble& b : bubbles) {
        Image* bubble = UiBuilder::CreateImage(
            &content, "Bubble", UiPlacement::At(b.anchor, {0, 0}, {b.size, b.size}), b.color);
        bubble->sprite = ShapeSprites::Circle();
        // Decoration only: a bubble must not catch a press meant for something else.
        bubble->raycastTarget = false;
    }
    Text* title = UiBuilder::CreateText(&content, "Title",
                                        UiPlacement::At({0.5f, 0.62f}, {0, 0}, {1400, 220}),
                                        "Ombrelune", 180, DialogStyle::INK);
    title->fontStyle = FontStyle::Bold;
    Text* tagline = UiBuilder::CreateText(&content, "Tagline",
                                          UiPlacement::At({0.5f, 0.47f}, {0, 0}, {1400, 90}), "",
                                          60, DialogStyle::INK);
    // The text starts empty and gets its words by the key "Tagline"; the title has no such
    // component, so its wording is fixed.
    tagline->gameObject().AddComponent<TranslatedText>("Tagline");
}

void CustomizeGameScene::Build()
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = {0.99f, 0.72f, 0.52f, 1};

    const GameContext context = AppObject::Context(*AppObject::Create());
    UiBuilder::CreateEventSystem();
    Canvas* canvas = MainCanvas::Create({.lang = context.lang});
    BuildWelcome(*canvas);
    SetupScreen::Build(*canvas, context);
    HowToPlayCard::Build(MainCanvas::Dialogs(*canvas));
    // The bar is looked up by name under the canvas; without one the help button is left out and
    // the scene still builds.
    if (Transform* bar = canvas->transform().Find(SceneControls::NAME))
        HowToPlayButton::Build(*bar, context);
}
