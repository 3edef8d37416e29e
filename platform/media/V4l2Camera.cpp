/*
 * Finds webcams by probing the /dev/video nodes and reads RGB pictures from them through libv4l2.
 * ListDevices and Open both run a fresh Scan, so a name is looked up among the cameras present at
 * that moment. Open settles the picture format and passes the descriptor to a V4l2Stream, which
 * closes it when destroyed. Each ReadFrame drains waiting frames without blocking and converts the
 * newest into the texture.
 */
#include "platform/media/V4l2Camera.h"

#include "platform/render/Texture2D.h"

#include <libv4l2.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int MAX_DEVICES = 64;
// Frames queued while the game was busy: read them all, keep the newest.
constexpr int MAX_READS_PER_FRAME = 4;

// Capture nodes only: a webcam also has metadata nodes that deliver no pictures.
bool IsCaptureDevice(int fd, std::string& card)
{
    v4l2_capability cap{};
    if (ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0) return false;
    // On a driver with several nodes, capabilities describes the whole device and device_caps just
    // this node, so the latter is used where it is given.
    uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & (V4L2_CAP_STREAMING | V4L2_CAP_READWRITE)))
        return false;
    // The length is bounded by the field, so a name that fills it without a terminator is still
    // read correctly.
    card.assign(reinterpret_cast<const char*>(cap.card),
                strnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card));
    return true;
}

class V4l2Stream final : public CameraStream {
  public:
    // Takes over the descriptor. Both buffers have the same size, because ReadFrame swaps them.
    V4l2Stream(int fd, int w, int h, int stride, size_t frameBytes)
        : fd(fd), w(w), h(h), stride(stride), frame(frameBytes), latest(frameBytes)
    {
    }
    ~V4l2Stream() override { v4l2_close(fd); }

    bool ReadFrame(Texture2D& into, bool& gotFrame, std::string& error) override
    {
        gotFrame = false;
        for (int i = 0; i < MAX_READS_PER_FRAME; ++i) {
            ssize_t n = v4l2_read(fd, frame.data(), frame.size());
            if (n < 0) {
                // No frame is waiting, or a signal interrupted the read: neither is a camera
                // failure, so the stream stays alive.
                if (errno == EAGAIN || errno == EINTR) break;
                error = std::strerror(errno);
                return false;
            }
            // The last row may lack its padding: at 640x480 with a stride of 2048, 2048 * 479 +
            // 1920 = 982912 bytes are enough.
            if (static_cast<size_t>(n) <
                static_cast<size_t>(stride) * (h - 1) + static_cast<size_t>(w) * 3)
                continue; // a short read carries no whole picture
            // Keeps the whole picture in latest, so a later short or failed read overwrites only
            // the spare buffer.
            std::swap(frame, latest);
            gotFrame = true;
        }
        // Converted once after the loop, so frames that are already outdated cost no conversion.
        if (gotFrame) Convert(into);
        return true;
    }
    int width() const override { return w; }
    int height() const override { return h; }

  private:
    // RGB rows from the top become RGBA rows from the bottom.
    void Convert(Texture2D& into) const
    {
        if (into.width() != w || into.height() != h) into.Resize(w, h);
        Color32* px = into.mutablePixels();
        for (int y = 0; y < h; ++y) {
            // Source rows are stride bytes apart, which can be more than w * 3; texture rows have
            // no padding.
            const uint8_t* row = latest.data() + static_cast<size_t>(y) * stride;
            Color32* out = px + static_cast<size_t>(h - 1 - y) * w;
            for (int x = 0; x < w; ++x)
                out[x] = {row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
        }
        into.MarkChanged();
    }

    int fd;
    int w, h, stride;
    std::vector<uint8_t> frame, latest;
};
} // namespace

std::vector<V4l2Camera::Found> V4l2Camera::Scan() const
{
    std::vector<Found> found;
    for (int i = 0; i < MAX_DEVICES; ++i) {
        std::string path = "/dev/video" + std::to_string(i);
        int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        // Numbers can have gaps, so a node that doesn't open is passed over and the scan goes on.
        if (fd < 0) continue;
        std::string card;
        bool capture = IsCaptureDevice(fd, card);
        ::close(fd);
        if (!capture) continue;
        if (card.empty()) card = "Camera";
        // Two cameras of the same model get their paths to tell them apart.
        for (auto& f : found)
            if (f.device.name == card) {
                // Two cameras called Cam on video0 and video2 are listed as Cam (/dev/video0) and
                // Cam (/dev/video2).
                f.device.name = card + " (" + f.path + ")";
                card += " (" + path + ")";
            }
        // A desktop webcam looks at the person in front of the screen.
        Found f;
        f.device.name = card;
        f.device.isFrontFacing = true;
        f.path = path;
        found.push_back(std::move(f));
    }
    // Runs after the renaming, so the filter is compared with the names as listed, or with the
    // path.
    if (!only.empty())
        std::erase_if(found,
                      [&](const Found& f) { return f.device.name != only && f.path != only; });
    return found;
}

std::vector<WebCamDevice> V4l2Camera::ListDevices()
{
    std::vector<WebCamDevice> out;
    for (auto& f : Scan())
        out.push_back(f.device);
    return out;
}

std::unique_ptr<CameraStream> V4l2Camera::Open(const std::string& name, std::string& error)
{
    auto list = Scan();
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Found& f) { return f.device.name == name; });
    if (it == list.end()) {
        error = "no camera named '" + name + "'";
        return nullptr;
    }
    // Non-blocking, so that a read with no frame ready returns EAGAIN and doesn't hold up the
    // game's frame.
    int fd = v4l2_open(it->path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = it->path + ": " + std::strerror(errno);
        return nullptr;
    }
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = WANTED_WIDTH;
    format.fmt.pix.height = WANTED_HEIGHT;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver may change the request and still report success, so the pixel format is checked
    // again, and the size is taken from the answer and not from the wish.
    if (v4l2_ioctl(fd, VIDIOC_S_FMT, &format) != 0 ||
        format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
        error = it->path + " can't deliver RGB pictures";
        v4l2_close(fd);
        return nullptr;
    }
    int w = static_cast<int>(format.fmt.pix.width), h = static_cast<int>(format.fmt.pix.height);
    // A stride reported as 0 or too small is raised to the bytes of one RGB row: 1920 for a width
    // of 640.
    int stride = std::max(static_cast<int>(format.fmt.pix.bytesperline), w * 3);
    // The buffer holds at least stride * h bytes, so Convert stays inside it for every row.
    size_t bytes = std::max<size_t>(format.fmt.pix.sizeimage, static_cast<size_t>(stride) * h);
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        error = it->path + " reports a picture of " + std::to_string(w) + "x" + std::to_string(h);
        v4l2_close(fd);
        return nullptr;
    }
    // The stream owns the descriptor from here on; the failure paths above close it themselves.
    return std::make_unique<V4l2Stream>(fd, w, h, stride, bytes);
}
