// The camera service of the engine: lists the cameras of its backend, opens them for feeds,
// and reads every playing feed at the start of each frame. Without a backend there is no camera.
#pragma once

#include "platform/core/EngineSubsystem.h"
#include "platform/media/CameraBackend.h"

#include <memory>
#include <vector>

class WebCamTexture;

class CameraSystem final : public EngineSubsystem {
  public:
    // null backend: the device has no cameras.
    explicit CameraSystem(std::unique_ptr<CameraBackend> backend);
    ~CameraSystem() override;

    // The running engine's camera system, or null.
    static CameraSystem* current();

    std::vector<WebCamDevice> devices();
    bool BeginFrame() override;
    // Ambient while a feed plays: a preview at 30 pictures a second is what webcams give, and
    // a touch still brings the frame at once.
    FrameNeed NextFrameNeed() const override
    {
        return playing.empty() ? FrameNeed::Rest : FrameNeed::Ambient;
    }
    size_t playingCount() const { return playing.size(); }

  private:
    friend class WebCamTexture;
    std::unique_ptr<CameraStream> Open(const std::string& name, std::string& error);
    void Started(WebCamTexture& feed);
    void Stopped(WebCamTexture& feed);

    std::unique_ptr<CameraBackend> backend;
    std::vector<WebCamTexture*> playing;
};
