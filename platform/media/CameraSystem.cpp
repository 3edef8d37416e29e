/*
 * Keeps the list of playing camera feeds and pumps each one at the start of a frame, while camera
 * listing and opening go to the backend. Feeds enter the list through Started and leave through
 * Stopped; the list holds plain pointers and owns no feed.
 */
#include "platform/media/CameraSystem.h"

#include "platform/core/Engine.h"
#include "platform/media/WebCamTexture.h"

#include <algorithm>

CameraSystem::CameraSystem(std::unique_ptr<CameraBackend> b) : backend(std::move(b)) {}

CameraSystem::~CameraSystem()
{
    // Loops over a copy, so a feed that calls Stopped while it detaches can't upset the loop.
    for (auto* feed : std::vector(playing))
        feed->Detach();
}

CameraSystem* CameraSystem::current()
{
    Engine* engine = Engine::current();
    return engine ? engine->GetSubsystem<CameraSystem>() : nullptr;
}

std::vector<WebCamDevice> CameraSystem::devices()
{
    return backend ? backend->ListDevices() : std::vector<WebCamDevice>{};
}

std::unique_ptr<CameraStream> CameraSystem::Open(const std::string& name, std::string& error)
{
    if (!backend) {
        error = "this device has no camera";
        return nullptr;
    }
    return backend->Open(name, error);
}

void CameraSystem::Started(WebCamTexture& feed)
{
    // Starting a feed twice must not list it twice, or it would be pumped twice a frame.
    if (std::find(playing.begin(), playing.end(), &feed) == playing.end()) playing.push_back(&feed);
}

void CameraSystem::Stopped(WebCamTexture& feed)
{
    std::erase(playing, &feed);
}

bool CameraSystem::BeginFrame()
{
    // A feed whose camera fails stops itself, and leaves the list, during its pump.
    for (auto* feed : std::vector(playing))
        feed->Pump();
    return true;
}
