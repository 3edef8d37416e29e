/*
 * Reaches the browser's cameras through the page's script, which opens them and hands over their
 * pixels. Opening by listed name yields an id; the stream wrapped around it owns that id and
 * closes it when destroyed. A picture is written straight into the texture's memory, so the
 * texture has to reach the picture's size before one can arrive. In other builds the list is empty
 * and opening fails with a reason.
 */
#include "platform/media/BrowserCamera.h"

#ifdef __EMSCRIPTEN__

#include "platform/render/Texture2D.h"

#include <cstdlib>

// The page's script opens the cameras (platform/web/ombrelune-library.js).
extern "C" {
int ombrelune_camera_count();
int ombrelune_camera_open(int frontFacing, int width, int height);
// 1: a new picture is in pixels (rows from the bottom, RGBA); 0: none yet; -1: the camera failed.
int ombrelune_camera_read(int id, void* pixels, int capacity, int* width, int* height);
// Why the camera failed, as a malloc'd string.
char* ombrelune_camera_error(int id);
void ombrelune_camera_close(int id);
}

namespace {
class BrowserCameraStream final : public CameraStream {
  public:
    explicit BrowserCameraStream(int id) : id(id) {}
    ~BrowserCameraStream() override { ombrelune_camera_close(id); }

    bool ReadFrame(Texture2D& into, bool& gotFrame, std::string& error) override
    {
        gotFrame = false;
        int w = 0, h = 0;
        // Asked with the texture's size first; a picture of another size comes the next time.
        const int capacity = into.width() * into.height() * 4;
        int read = ombrelune_camera_read(id, into.mutablePixels(), capacity, &w, &h);
        if (read < 0) {
            char* why = ombrelune_camera_error(id);
            error = why ? why : "the camera stopped";
            // The error text holds its own copy by now, and free accepts null.
            std::free(why);
            return false;
        }
        if (w > 0 && h > 0) size = {w, h};
        if (read == 0) {
            // No picture yet is not a failure. Resizing here lets the next call offer enough room:
            // a 16 x 16 texture has 1024 bytes, a 640 x 480 picture needs 1228800.
            if (w > 0 && h > 0 && (into.width() != w || into.height() != h)) into.Resize(w, h);
            return true;
        }
        into.MarkChanged();
        gotFrame = true;
        return true;
    }
    int width() const override { return size.w; }
    int height() const override { return size.h; }

  private:
    int id;
    struct {
        // The size asked for stands until the script reports the real one.
        int w = BrowserCamera::WIDTH, h = BrowserCamera::HEIGHT;
    } size;
};
} // namespace

std::vector<WebCamDevice> BrowserCamera::ListDevices()
{
    const int count = ombrelune_camera_count();
    std::vector<WebCamDevice> list;
    // A lone camera is listed as the front one, whichever way it faces; a third is not listed.
    if (count >= 1) list.push_back({FRONT, true});
    if (count >= 2) list.push_back({BACK, false});
    return list;
}

std::unique_ptr<CameraStream> BrowserCamera::Open(const std::string& name, std::string& error)
{
    if (name != FRONT && name != BACK) {
        error = "no camera named '" + name + "'";
        return nullptr;
    }
    const int id = ombrelune_camera_open(name == FRONT ? 1 : 0, WIDTH, HEIGHT);
    if (id < 0) {
        error = "this browser offers no camera";
        return nullptr;
    }
    return std::make_unique<BrowserCameraStream>(id);
}

#else

std::vector<WebCamDevice> BrowserCamera::ListDevices()
{
    return {};
}

std::unique_ptr<CameraStream> BrowserCamera::Open(const std::string&, std::string& error)
{
    error = "browser cameras exist only in the browser build";
    return nullptr;
}

#endif
