// A camera backend that offers one camera, "Test pattern": moving colour bars with a marked
// upper-left corner, so the photo flow can be tried and tested where there is no webcam.
#pragma once

#include "platform/media/CameraBackend.h"

class TestPatternCamera final : public CameraBackend {
  public:
    static constexpr const char* DEVICE_NAME = "Test pattern";
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 480;

    std::vector<WebCamDevice> ListDevices() override { return {{DEVICE_NAME, false}}; }
    std::unique_ptr<CameraStream> Open(const std::string& name, std::string& error) override;
};
