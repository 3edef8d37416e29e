// The photo panel of a player row: shows the camera and takes a round photo of the player. The
// shutter counts down 3-2-1 so the player can pose, then shows the photo taken with a choice:
// keep it, or take it again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Screen.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/media/WebCamDevice.h"
#include "platform/render/Texture2D.h"
#include "services/GameContext.h"

#include <memory>
#include <optional>
#include <vector>

class Image;
class Player;
class RawImage;
class Sprite;
class Text;
class WebCamTexture;

class CameraPhoto : public Component {
  public:
    // Scene wiring.
    Ref<RawImage> feed;  // the live preview
    Ref<Image> render;   // the row's photo image
    Ref<Player> player;  // receives the photo
    Ref<Text> countdown; // the seconds left before the shutter, over the preview
    Ref<GameObject> shutterButton, switchButton; // shown while the camera previews
    Ref<GameObject> keepButton, retakeButton;    // shown with a photo taken
    bool forceRun = false;                       // start the feed even when no camera is listed
    GameContext context;                         // the app's dialogs, handed in by the screen
    Ref<GameObject> mainCanvas;                  // the panel lays itself over it, under its dialogs
    static constexpr int COUNT_FROM = 3;
    static constexpr float COUNT_SECONDS = 0.8f; // each number shows this long

    CameraPhoto();
    ~CameraPhoto() override;

    // The next camera of the list (the shutter panel's switch-camera control).
    void ChangeCamera();
    // The shutter: counts down, captures once the feed shows a picture, and shows it.
    void TakePicture();
    // The photo shown is the player's: the panel closes.
    void Keep();
    // The photo shown is dropped: the camera previews again.
    void Retake();
    bool counting() const { return isCounting; }
    bool photoWaits() const { return taken != nullptr; }

    int activeDeviceIndex() const { return activeDevice; }
    const std::vector<WebCamDevice>& deviceList() const { return devices; }
    Vector2 currentSymmetry() const { return symmetry; }
    // The feed while the panel previews; null otherwise.
    WebCamTexture* cameraFeedNow() const { return cameraFeed.get(); }

    // How the preview is turned for an orientation, and how the photo must be mirrored so that
    // it keeps what the player saw: (0, 0) as is, (0, 1) left-right, (1, 0) top-bottom, (1, 1)
    // a half turn.
    struct PreviewPose {
        Vector3 rotation; // world Euler angles of the preview, degrees
        Vector2 symmetry;
    };
    // Empty for orientations that leave the preview as it was (portrait).
    static std::optional<PreviewPose> PoseFor(ScreenOrientation orientation, bool frontFacing);

    // The largest centred circle (radius 0 or too large) or one of the given radius, as a new
    // square texture with transparent corners; not uploaded.
    static std::shared_ptr<Texture2D> CutCircle(const Texture2D& photo, int radius);
    // The photo mirrored by symmetry: the same texture for (0, 0), a new one otherwise.
    static std::shared_ptr<Texture2D> DoSymmetry(const std::shared_ptr<Texture2D>& photo,
                                                 Vector2 symmetry);

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    FrameTask TakePhoto();
    FrameTask CountDown();
    // The photo cut round and mirrored as the player saw it, shown with the keep-or-retake choice.
    void ShowTaken(const std::shared_ptr<Texture2D>& photo);
    void ShowChoice(bool photoTaken);
    std::shared_ptr<Texture2D> DoSymmetry(const std::shared_ptr<Texture2D>& photo) const;
    bool FeedHasPicture() const;
    // A feed that had started has stopped: says so and closes the panel.
    bool CameraWentAway();

    std::unique_ptr<WebCamTexture> cameraFeed;
    std::vector<WebCamDevice> devices;
    int activeDevice = 0;
    Vector2 symmetry{0, 0};
    // The feed of this opening has delivered a picture (tiny placeholder sizes are not one).
    bool delivered = false;
    // The feed of this opening started playing: a stop after that is the camera going away (or
    // the player saying no to it), which the panel tells.
    bool feedStarted = false;
    bool capturing = false;
    bool isCounting = false;
    std::shared_ptr<Sprite> taken; // the photo waiting for Keep or Retake
};
