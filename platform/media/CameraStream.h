// One open camera of a camera backend, read once per frame by the camera system.
#pragma once

#include <string>

class Texture2D;

class CameraStream {
  public:
    virtual ~CameraStream() = default;
    // Copies the newest picture into the texture (resizing it when the size changed); does
    // nothing when no new picture has arrived. False when the camera failed or vanished: the
    // stream is then dead and error says why.
    virtual bool ReadFrame(Texture2D& into, bool& gotFrame, std::string& error) = 0;
    // The picture size the camera delivers, known from the moment it opened.
    virtual int width() const = 0;
    virtual int height() const = 0;
};
