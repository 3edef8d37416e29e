// Where camera pictures come from: real webcams, a test pattern, or nothing at all.
#pragma once

#include "platform/media/CameraStream.h"
#include "platform/media/WebCamDevice.h"

#include <memory>
#include <string>
#include <vector>

class CameraBackend {
  public:
    virtual ~CameraBackend() = default;
    // The cameras there are now, in the platform's order.
    virtual std::vector<WebCamDevice> ListDevices() = 0;
    // Opens a camera by its listed name; null with a reason when it can't be opened.
    virtual std::unique_ptr<CameraStream> Open(const std::string& name, std::string& error) = 0;
};
