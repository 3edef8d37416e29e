// The camera backend for Linux webcams (/dev/video*) through libv4l2, which converts whatever the
// camera sends to RGB. Reads never wait: a frame that is not ready yet is picked up next frame.
#pragma once

#include "platform/media/CameraBackend.h"

class V4l2Camera final : public CameraBackend {
  public:
    // onlyDevice: list just the camera of that name or path (/dev/video2); empty lists all.
    explicit V4l2Camera(std::string onlyDevice = {}) : only(std::move(onlyDevice)) {}

    std::vector<WebCamDevice> ListDevices() override;
    std::unique_ptr<CameraStream> Open(const std::string& name, std::string& error) override;

    static constexpr int WANTED_WIDTH = 640;
    static constexpr int WANTED_HEIGHT = 480;

  private:
    struct Found {
        WebCamDevice device;
        std::string path;
    };
    std::vector<Found> Scan() const;
    std::string only;
};
