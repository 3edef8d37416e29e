/*
 * Turns the camera choice into a backend, where null stands for no cameras; the two fixed words
 * are tested first, so they work the same in every build.
 */
#include "platform/media/PlatformCameras.h"

#include "platform/core/Log.h"
#include "platform/media/TestPatternCamera.h"

#ifdef OMBRELUNE_CAMERA_V4L2
#include "platform/media/V4l2Camera.h"
#endif

std::unique_ptr<CameraBackend> PlatformCameras::Open(const std::string& choice)
{
    if (choice == "none") return nullptr;
    if (choice == "test-pattern") return std::make_unique<TestPatternCamera>();
#ifdef OMBRELUNE_CAMERA_V4L2
    // The choice goes along as the filter on names and paths.
    return std::make_unique<V4l2Camera>(choice);
#else
    Log::Info("This build has no webcam support: the photo panel offers no camera");
    return nullptr;
#endif
}

bool PlatformCameras::hasWebcams()
{
#ifdef OMBRELUNE_CAMERA_V4L2
    return true;
#else
    return false;
#endif
}
