// Lets the sound device rest while nothing sounds: a browser's audio context pulls sound many
// times a second, silence included, so the page suspends it when nothing plays and resumes it
// before the next sound. Elsewhere the device runs on and there is nothing to do.
#pragma once

class SoundDeviceRest {
  public:
    // A sound is about to start: the device must be running before the mixer moves on.
    static void SoundComing();
    // Something plays on the mixer (music or a sound, not paused).
    static bool Sounding();
};
