// A camera back end on the browser's getUserMedia: the front camera (the user's side) and, where
// the device has more than one, the back one. The browser asks the player first; a camera that
// is not allowed fails its stream with the reason, and the photo panel plays on without it.
#pragma once

#include "platform/media/CameraBackend.h"

class BrowserCamera final : public CameraBackend {
  public:
    static constexpr const char* FRONT = "Front camera";
    static constexpr const char* BACK = "Back camera";
    // Asked for; the browser may give another size, which the picture then takes.
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 480;

    std::vector<WebCamDevice> ListDevices() override;
    std::unique_ptr<CameraStream> Open(const std::string& name, std::string& error) override;
};
