/*
 * Runs a camera feed: Play opens a stream through the current CameraSystem and registers the feed
 * there, the system then calls Pump once per frame to read a ready picture into the texture, and
 * Stop or Detach ends it. An open stream is what counts as playing. The Texture2D object stays the
 * same for the feed's whole life, so a viewer that shares it sees each resize and new picture.
 */
#include "platform/media/WebCamTexture.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/media/CameraStream.h"
#include "platform/media/CameraSystem.h"

namespace {
constexpr int SIZE_BEFORE_PLAY = 16;
}

std::vector<WebCamDevice> WebCamTexture::devices()
{
    CameraSystem* cameras = CameraSystem::current();
    return cameras ? cameras->devices() : std::vector<WebCamDevice>{};
}

WebCamTexture::WebCamTexture() : WebCamTexture(std::string()) {}

WebCamTexture::WebCamTexture(std::string deviceName)
    : device(std::move(deviceName)),
      picture(std::make_shared<Texture2D>(SIZE_BEFORE_PLAY, SIZE_BEFORE_PLAY, "WebCamTexture"))
{
}

WebCamTexture::~WebCamTexture()
{
    Stop();
}

void WebCamTexture::Play()
{
    if (stream) return;
    CameraSystem* cameras = CameraSystem::current();
    if (!cameras) {
        Log::Warning("No camera service: the camera feed can't start");
        return;
    }
    std::string name = device;
    if (name.empty()) {
        auto list = cameras->devices();
        if (list.empty()) {
            Log::Warning("No camera: the camera feed can't start");
            return;
        }
        // The choice stays in a local, so device remains empty and the next Play takes whichever
        // camera is listed first then.
        name = list.front().name;
    }
    std::string error;
    stream = cameras->Open(name, error);
    if (!stream) {
        Log::Warning("Camera '" + name + "' can't start: " + error);
        return;
    }
    if (stream->width() != picture->width() || stream->height() != picture->height())
        picture->Resize(stream->width(), stream->height());
    system = cameras;
    system->Started(*this);
}

void WebCamTexture::Stop()
{
    if (system) system->Stopped(*this);
    system = nullptr;
    stream.reset();
}

bool WebCamTexture::didUpdateThisFrame() const
{
    return updatedFrame == Time::frameCount();
}

std::vector<Color32> WebCamTexture::GetPixels32() const
{
    auto p = picture->pixels();
    return {p.begin(), p.end()};
}

void WebCamTexture::Pump()
{
    if (!stream) return;
    bool gotFrame = false;
    std::string error;
    if (!stream->ReadFrame(*picture, gotFrame, error)) {
        Log::Warning("Camera '" + (device.empty() ? std::string("default") : device) +
                     "' stopped: " + error);
        Stop();
        return;
    }
    // The stamp matches Time::frameCount only within this frame, so didUpdateThisFrame turns false
    // again without a reset.
    if (gotFrame) updatedFrame = Time::frameCount();
}

// Unlike Stop, this doesn't call Stopped on the system, which is itself going away.
void WebCamTexture::Detach()
{
    system = nullptr;
    stream.reset();
}
