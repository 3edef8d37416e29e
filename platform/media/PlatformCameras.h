// The camera back end a flag names: the build's webcams, the test pattern, or none.
//
// The webcam back end is chosen at build time (OMBRELUNE_CAMERA): V4L2 on Linux, nothing where
// the build has none. A phone's back end goes here too: on Android, one on Camera2 (through a
// small Java helper called over JNI), opened only after SDL_AndroidRequestPermission
// ("android.permission.CAMERA") returned true; until then, and if the player says no, the list
// is empty and the photo panel says there is no camera.
#pragma once

#include "platform/media/CameraBackend.h"

#include <memory>
#include <string>

class PlatformCameras {
  public:
    // "none": no cameras; "test-pattern": the moving test picture; otherwise every webcam (an
    // empty choice) or the one of that name or path. Null means no cameras at all.
    static std::unique_ptr<CameraBackend> Open(const std::string& choice);
    // False in a build without a webcam back end.
    static bool hasWebcams();
};
