// A piece of sound loaded from an OGG (Vorbis or Opus) or WAV file: the file's bytes and what its
// header says (length, rate, channels). The audio backend decodes it when it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class AudioClip {
  public:
    enum class Format { Wav, OggVorbis, OggOpus };

    // None, with a reason, for a file that can't be read or is not a WAV or OGG sound.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, std::string name,
                                                std::string* error = nullptr);

    const std::string& name() const { return clipName; }
    Format format() const { return clipFormat; }
    float length() const { return seconds; } // 0 when the file does not say
    int frequency() const { return sampleRate; }
    int channels() const { return channelCount; }
    std::span<const uint8_t> bytes() const { return data; }
    // Music, and long clips, stream while they play instead of being decoded at once. A short
    // sound whose header gives no length (a cut file) is still a sound: decoded, and named so
    // when it can't be.
    bool streams() const { return music || seconds > STREAM_ABOVE_SECONDS; }
    bool isMusic() const { return music; }
    void MarkAsMusic() { music = true; }
    uint64_t id() const { return clipId; }

    static constexpr float STREAM_ABOVE_SECONDS = 10;

  private:
    AudioClip() = default;
    std::string clipName;
    Format clipFormat = Format::Wav;
    float seconds = 0;
    int sampleRate = 0;
    int channelCount = 0;
    std::vector<uint8_t> data;
    uint64_t clipId = 0;
    bool music = false;
};
