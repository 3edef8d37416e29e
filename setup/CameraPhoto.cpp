/*
 * Runs the camera panel from opening to a kept photo. Each time it is switched on it makes a new
 * feed and prefers a front camera; Update then crops and turns the preview and records the
 * matching symmetry. TakePicture starts a task that counts down, waits for a real picture and
 * copies it, and ShowTaken mirrors and cuts the copy into a sprite held in taken. Keep hands that
 * sprite over and closes the panel, while Retake drops it and returns to the live feed. Closing
 * clears the state of the run, so a photo not kept is lost.
 */
#include "setup/CameraPhoto.h"

#include "match/Player.h"
#include "platform/core/GameObject.h"
#include "platform/core/Rect.h"
#include "platform/core/Time.h"
#include "platform/media/WebCamTexture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "services/CanvasOverlay.h"
#include "services/Overseer.h"
#include "services/SoundEffects.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr float POPUP_SECONDS = 2;

void Tell(const GameContext& context, const char* key)
{
    if (context.overseer) context.overseer->ShowPhrasePopup(context.lang, key, {}, POPUP_SECONDS);
}
} // namespace

// Defined here, where WebCamTexture is a complete type, because the unique_ptr member needs that
// to delete its feed.
CameraPhoto::CameraPhoto() = default;
CameraPhoto::~CameraPhoto() = default;

// ---------------------------------------------------------------- the panel

void CameraPhoto::OnEnable()
{
    cameraFeed = std::make_unique<WebCamTexture>();
    devices = WebCamTexture::devices();
    delivered = false;
    if (devices.empty() && !forceRun) {
        Tell(context, "NoCamera");
        gameObject().SetActive(false);
        return;
    }
    if (feed) feed->texture = cameraFeed->texture();
    auto front = std::find_if(devices.begin(), devices.end(),
                              [](const WebCamDevice& d) { return d.isFrontFacing; });
    if (front != devices.end()) {
        cameraFeed->SetDeviceName(front->name);
        activeDevice = static_cast<int>(front - devices.begin());
    }
    cameraFeed->Play();
    // CameraWentAway acts on a stopped feed only after this was true, so a camera that hasn't
    // begun to play is not reported as lost.
    feedStarted = cameraFeed->isPlaying();
}

void CameraPhoto::Start()
{
    GameObject* canvas = mainCanvas.get();
    if (!canvas) return;
    CanvasOverlay::LayOver(gameObject(), *canvas);
    // Under the dialogs, so a popup still shows over the camera.
    if (Transform* dialogs = canvas->transform().Find(Overseer::DIALOGS_NAME))
        transform().SetSiblingIndex(dialogs->GetSiblingIndex());
}

void CameraPhoto::Update()
{
    // The panel has just been switched off here, so the rest of the frame's work is skipped.
    if (CameraWentAway()) return;
    if (cameraFeed && cameraFeed->didUpdateThisFrame()) delivered = true;
    if (feed && cameraFeed) {
        // Show the centred square of the picture: exactly what the photo will keep.
        const float w = static_cast<float>(cameraFeed->width());
        const float h = static_cast<float>(cameraFeed->height());
        // For a 640 by 480 picture the side is 480, so the shown part starts at 80 / 640 = 0.125
        // across and is 0.75 wide, at full height.
        const float side = std::min(w, h);
        feed->uvRect = Rect((w - side) / 2 / w, (h - side) / 2 / h, side / w, side / h);
    }
    // With forceRun the feed can run while the device list is empty, and then there is no entry to
    // ask which way the camera faces.
    if (activeDevice < 0 || activeDevice >= static_cast<int>(devices.size())) return;
    // In portrait there is no pose, so the preview's rotation and the symmetry stay as the last
    // landscape orientation set them.
    if (auto pose = PoseFor(Screen::orientation(), devices[activeDevice].isFrontFacing)) {
        if (feed) feed->transform().SetEulerAngles(pose->rotation);
        symmetry = pose->symmetry;
    }
}

bool CameraPhoto::CameraWentAway()
{
    // During a capture TakePhoto watches the feed and tells the player itself, so this check
    // stands aside.
    if (!feedStarted || capturing || !cameraFeed || cameraFeed->isPlaying()) return false;
    // The player plays on without a photo, told why, as when there is no camera at all.
    feedStarted = false;
    Tell(context, "NoCamera");
    gameObject().SetActive(false);
    return true;
}

void CameraPhoto::OnDisable()
{
    capturing = false;
    isCounting = false;
    taken = nullptr;
    ShowChoice(false);
    if (Text* number = countdown.get()) number->gameObject().SetActive(false);
    if (!cameraFeed || !cameraFeed->isPlaying()) return;
    cameraFeed->Stop();
    cameraFeed.reset();
    if (feed) feed->texture = nullptr;
}

void CameraPhoto::ChangeCamera()
{
    if (!cameraFeed) return;
    if (devices.size() <= 1) {
        // The feed stays as it is; a restart would only blank the preview for a moment.
        Tell(context, "OnlyCamera");
        return;
    }
    // Wraps round the list: with three cameras, index 2 is followed by 0.
    activeDevice = (activeDevice + 1) % static_cast<int>(devices.size());
    cameraFeed->Stop();
    cameraFeed->SetDeviceName(devices[activeDevice].name);
    // A picture from the previous camera must not count for the new one, or the shutter could
    // capture before the new camera has sent anything.
    delivered = false;
    cameraFeed->Play();
    feedStarted = cameraFeed->isPlaying();
}

// ---------------------------------------------------------------- the photo

void CameraPhoto::TakePicture()
{
    // capturing stays set from the start of TakePhoto until the photo is shown, the wait fails or
    // the panel closes, so a second press can't start another countdown.
    if (capturing || !cameraFeed) return;
    StartTask(TakePhoto());
}

bool CameraPhoto::FeedHasPicture() const
{
    // Also asks the feed directly, since a picture may have arrived this frame before Update has
    // noted it in delivered.
    return cameraFeed && (delivered || cameraFeed->didUpdateThisFrame());
}

void CameraPhoto::ShowChoice(bool photoTaken)
{
    for (const Ref<GameObject>& live : {shutterButton, switchButton})
        if (GameObject* obj = live.get()) obj->SetActive(!photoTaken);
    for (const Ref<GameObject>& choice : {keepButton, retakeButton})
        if (GameObject* obj = choice.get()) obj->SetActive(photoTaken);
}

void CameraPhoto::Keep()
{
    if (!taken) return;
    if (player) player->photo = taken;
    if (render) {
        render->sprite = taken;
        // Makes the row's image fully opaque, in case it was faded or hidden by its alpha while it
        // had no photo.
        render->color.a = 1;
    }
    taken = nullptr;
    gameObject().SetActive(false);
}

void CameraPhoto::Retake()
{
    taken = nullptr;
    // ShowTaken put the still photo into the preview, so the live texture has to be put back.
    if (feed && cameraFeed) feed->texture = cameraFeed->texture();
    ShowChoice(false);
}

FrameTask CameraPhoto::TakePhoto()
{
    capturing = true;
    co_await CountDown();
    // Until the camera has sent its first picture the feed holds only a placeholder.
    co_await WaitUntil(
        [this] { return FeedHasPicture() || !cameraFeed || !cameraFeed->isPlaying(); });
    // The wait also ends when the feed is gone or has stopped, so a picture has to be checked for
    // again.
    if (!FeedHasPicture()) {
        capturing = false;
        feedStarted = false; // told here, not again by Update
        ShowChoice(false);
        Tell(context, "NoCamera");
        co_return;
    }
    // The frame that shows this picture in the preview is drawn first.
    co_await EndOfFrame();
    // The panel may have closed while the frame was being drawn, and OnDisable then frees the
    // feed.
    if (!cameraFeed) co_return;
    if (context.sounds) context.sounds->PlayClip(SoundEffects::Sound::Shutter);
    // The photo gets a texture of its own, because the camera keeps running behind the choice and
    // its texture goes on changing.
    ShowTaken(std::make_shared<Texture2D>(*cameraFeed->texture()));
}

FrameTask CameraPhoto::CountDown()
{
    // 3-2-1 to pose, by the game's clock, a tick at each number.
    isCounting = true;
    // The shutter stays hidden after the countdown; ShowChoice(false) brings it back on a failure,
    // a retake or a close.
    if (GameObject* shutter = shutterButton.get()) shutter->SetActive(false);
    for (int n = COUNT_FROM; n >= 1; --n) {
        if (Text* number = countdown.get()) {
            number->text = std::to_string(n);
            number->gameObject().SetActive(true);
        }
        if (context.sounds) context.sounds->PlayClip(SoundEffects::Sound::Click);
        // Each number starts from zero, so time overrun on one is not taken from the next: three
        // numbers of 0.8 seconds last at least 2.4 seconds.
        float shown = 0;
        while (shown < COUNT_SECONDS) {
            co_await NextFrame();
            shown += Time::deltaTime();
        }
    }
    if (Text* number = countdown.get()) number->gameObject().SetActive(false);
    isCounting = false;
}

void CameraPhoto::ShowTaken(const std::shared_ptr<Texture2D>& photo)
{
    // Mirrored first, then cut to the largest circle, which radius 0 asks for.
    auto cut = CutCircle(*DoSymmetry(photo), 0);
    auto sprite = Sprite::Create(
        cut, Rect(0, 0, static_cast<float>(cut->width()), static_cast<float>(cut->height())),
        {0.5f, 0.5f});
    sprite->SetName(Player::PHOTO_SPRITE_NAME);
    capturing = false;
    // The preview holds the picture taken until the player keeps it or takes another.
    taken = sprite;
    // The preview gets the photo unmirrored, because its own rotation already turns it the way the
    // player saw it.
    if (feed) feed->texture = photo;
    ShowChoice(true);
}

// Uses the symmetry Update last recorded, so the photo matches the preview's latest pose.
std::shared_ptr<Texture2D> CameraPhoto::DoSymmetry(const std::shared_ptr<Texture2D>& photo) const
{
    return DoSymmetry(photo, symmetry);
}

// ---------------------------------------------------------------- pixels

std::optional<CameraPhoto::PreviewPose> CameraPhoto::PoseFor(ScreenOrientation orientation,
                                                             bool frontFacing)
{
    // The rotation and symmetry of each pose belong together. For example, half turns about both Y
    // and Z equal one about X, which flips the picture top to bottom, hence (1, 0).
    switch (orientation) {
    case ScreenOrientation::LandscapeRight:
        if (frontFacing) return PreviewPose{{0, 180, 180}, {1, 0}};
        return PreviewPose{{0, 0, 180}, {1, 1}};
    case ScreenOrientation::LandscapeLeft:
        if (frontFacing) return PreviewPose{{0, 180, 0}, {0, 1}};
        return PreviewPose{{0, 0, 0}, {0, 0}};
    default:
        return std::nullopt;
    }
}

std::shared_ptr<Texture2D> CameraPhoto::CutCircle(const Texture2D& photo, int radius)
{
    const int w = photo.width(), h = photo.height();
    const int half = std::min(w, h) / 2;
    // A 640 by 480 photo has half 240: radius 100 gives a 200-pixel square, while 0, 240 or 300
    // give the full 480. For the full size dx is 80 and dy is 0.
    const int r = (radius > 0 && radius < half) ? radius : half;
    const int size = 2 * r;
    // Integer halves drop the fraction before the sign goes, so odd sizes lean the same way.
    const int dx = std::abs((size - w) / 2);
    const int dy = std::abs((size - h) / 2);

    auto cut = std::make_shared<Texture2D>(size, size, "Photo");
    const Color32* src = photo.pixels().data();
    Color32* dst = cut->mutablePixels();
    const int centre = size / 2;
    // Widened before multiplying so that large radii don't overflow an int.
    const long long r2 = static_cast<long long>(r) * r;
    for (int y = 0; y < size; ++y) {
        const long long ry = y - centre;
        for (int x = 0; x < size; ++x) {
            const long long rx = x - centre;
            // Pixels exactly on the radius are kept. With r = 2 the offsets run from -2 to 1, so
            // the corner (-2, -2) gives 8 > 4 and turns transparent, while (1, 1) gives 2 and
            // stays.
            if (rx * rx + ry * ry > r2)
                dst[y * size + x] = Color32{0, 0, 0, 0};
            else
                dst[y * size + x] = src[(y + dy) * w + (x + dx)];
        }
    }
    cut->MarkChanged();
    return cut;
}

std::shared_ptr<Texture2D> CameraPhoto::DoSymmetry(const std::shared_ptr<Texture2D>& photo,
                                                   Vector2 symmetry)
{
    // The components name the axis turned about, not the direction flipped: x reverses the rows
    // and y reverses the columns.
    const bool flipY = symmetry.x != 0, flipX = symmetry.y != 0;
    // The caller gets its own texture back here, so the result must not be written to as if it
    // were a fresh copy.
    if (!flipX && !flipY) return photo;
    const int w = photo->width(), h = photo->height();
    auto mirrored = std::make_shared<Texture2D>(w, h, photo->name());
    const Color32* src = photo->pixels().data();
    Color32* dst = mirrored->mutablePixels();
    for (int y = 0; y < h; ++y) {
        // In a picture 480 high, row 0 is read from row 479 when flipped; with both flips set the
        // result is a half turn.
        const int sy = flipY ? h - 1 - y : y;
        for (int x = 0; x < w; ++x) {
            const int sx = flipX ? w - 1 - x : x;
            dst[y * w + x] = src[sy * w + sx];
        }
    }
    mirrored->MarkChanged();
    return mirrored;
}
