// One camera of the device, as the camera list reports it.
#pragma once

#include <string>

struct WebCamDevice {
    std::string name;           // unique among the listed cameras; what a feed is pointed at
    bool isFrontFacing = false; // faces the user (a selfie camera, a laptop's webcam)
};
