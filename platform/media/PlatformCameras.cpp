/*
 * Turns the choice of camera into a back end. The two fixed words are tested before the build's
 * own back end, so they work in every build; other text goes to V4L2 as its device filter, and the
 * browser back end ignores it.
 */
#include "platform/media/PlatformCameras.h"

#include "platform/core/Log.h"
#include "platform/media/TestPatternCamera.h"

#ifdef OMBRELUNE_CAMERA_V4L2
#include "platform/media/V4l2Camera.h"
#endif
#ifdef __EMSCRIPTEN__
#include "platform/media/BrowserCamera.h"
#endif

std::unique_ptr<CameraBackend> PlatformCameras::Open(const std::string& choice)
{
    if (choice == "none") return nullptr;
    if (choice == "test-pattern") return std::make_unique<TestPatternCamera>();
#ifdef OMBRELUNE_CAMERA_V4L2
    return std::make_unique<V4l2Camera>(choice);
#elif defined(__EMSCRIPTEN__)
    return std::make_unique<BrowserCamera>();
#else
    Log::Info("This build has no webcam support: the photo panel offers no camera");
    return nullptr;
#endif
}

bool PlatformCameras::hasWebcams()
{
#if defined(OMBRELUNE_CAMERA_V4L2) || defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}
