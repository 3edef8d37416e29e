// A live camera picture: point it at a camera by name, play, and its texture is refreshed every
// frame with the newest picture (RGBA, from the lower-left corner). A camera that fails or
// vanishes while playing stops the feed with a line in the log.
#pragma once

#include "platform/media/WebCamDevice.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class CameraStream;
class CameraSystem;

class WebCamTexture {
  public:
    // The cameras of the device now; empty without a camera system or with --camera none.
    static std::vector<WebCamDevice> devices();

    // On the device's default camera (the first listed).
    WebCamTexture();
    explicit WebCamTexture(std::string deviceName);
    ~WebCamTexture();
    WebCamTexture(const WebCamTexture&) = delete;
    WebCamTexture& operator=(const WebCamTexture&) = delete;

    // The camera the feed is pointed at; empty means the default camera. A new name takes
    // effect at the next Play.
    const std::string& deviceName() const { return device; }
    void SetDeviceName(std::string name) { device = std::move(name); }

    // Opens the camera and starts delivering pictures; on failure a log line and no feed.
    void Play();
    void Stop();
    bool isPlaying() const { return stream != nullptr; }

    // The size of the current picture: the camera's reported size once playing, before its
    // first picture too; 16 x 16 before the feed ever played.
    int width() const { return picture->width(); }
    int height() const { return picture->height(); }
    // The live picture itself, shared with whatever shows it (a preview image); never null.
    const std::shared_ptr<Texture2D>& texture() const { return picture; }
    std::span<const Color32> pixels() const { return picture->pixels(); }
    std::vector<Color32> GetPixels32() const;
    // A new picture arrived in this frame.
    bool didUpdateThisFrame() const;

    // Turn the picture by this many degrees clockwise to see it upright; cameras here are upright.
    int videoRotationAngle() const { return 0; }
    bool videoVerticallyMirrored() const { return false; }

  private:
    friend class CameraSystem;
    // Called once per frame by the camera system while playing.
    void Pump();
    void Detach(); // the camera system is going away

    std::string device;
    std::shared_ptr<Texture2D> picture;
    std::unique_ptr<CameraStream> stream;
    CameraSystem* system = nullptr;
    int updatedFrame = -1; // engine frame count of the newest picture
};
