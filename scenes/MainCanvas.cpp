/*
 * Assembles the canvas that scenes share and gives access to its parts. Create adds the layers in
 * drawing order, since later siblings cover earlier ones; Content and Dialogs then find their
 * layers by name, so they work only on a canvas made here.
 */
#include "scenes/MainCanvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/DialogSet.h"
#include "scenes/FingerPads.h"
#include "scenes/GameOverCelebration.h"
#include "scenes/PodiumView.h"
#include "scenes/SceneControls.h"
#include "scenes/SettingsDialog.h"
#include "services/Overseer.h"
#include "services/SettingsPanel.h"

Canvas* MainCanvas::Create(const Options& options)
{
    Engine::BuildScope scope;
    Canvas* canvas = UiBuilder::CreateCanvas(NAME);
    GameObject& root = canvas->gameObject();
    root.SetTag(Overseer::MAIN_CANVAS_TAG);
    root.AddComponent<FingerPads>();
    UiBuilder::CreateRect(&root.transform(), CONTENT, UiPlacement::Stretch());
    Transform& dialogs = DialogSet::Build(root.transform());
    GameOverCelebration::Build(root.transform());
    // Over the confetti, under the banner.
    PodiumView::Build(root.transform());
    // The celebration made its banner before the podium was added, so the banner has to be moved
    // to the front again.
    root.transform().Find(GameOverCelebration::BANNER)->SetAsLastSibling();
    if (options.languageButtons || options.musicButtons) {
        // Settings is one of the dialogs; the top bar lies over all of them, so the language
        // and the music can be switched whatever is open.
        SettingsPanel* settings = SettingsDialog::Build(dialogs);
        // First among the dialogs means drawn behind the others.
        settings->transform().SetAsFirstSibling();
        SceneControls::Build(root.transform(), options.languageButtons, options.musicButtons,
                             settings, options.lang);
    }
    return canvas;
}

Canvas* MainCanvas::Create()
{
    return Create(Options{});
}

Prefab MainCanvas::prefab()
{
    return prefab(Options{});
}

Prefab MainCanvas::prefab(Options options)
{
    // The options are copied into the builder, but `lang` in them is a bare pointer: the
    // dictionary must live as long as the prefab is used.
    return Prefab("MainCanvas", [options] { return &Create(options)->gameObject(); });
}

Transform& MainCanvas::Content(Canvas& canvas)
{
    return *canvas.transform().Find(CONTENT);
}

Transform& MainCanvas::Dialogs(Canvas& canvas)
{
    return *canvas.transform().Find(DialogSet::NAME);
}
