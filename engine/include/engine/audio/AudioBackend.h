#pragma once

#include <string>

namespace engine {

// A sound file as the caller named it, and where it was found ("" when it does not exist).
struct SoundFile {
    std::string path;
    std::string fullPath;
    bool exists() const { return !fullPath.empty(); }
};

struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
    float gain = 1.0f; // 0..1, multiplied by the effects volume
};

// What makes the sound. AudioEngine decides ids, clamps volumes and resolves files before it calls in here;
// a backend told of a file that does not exist plays nothing for it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const SoundFile& file) = 0;
    virtual void playMusic(const SoundFile& file, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void playEffect(unsigned id, const SoundFile& file, const EffectParams& params) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const SoundFile& file) = 0;
    virtual void unloadEffect(const SoundFile& file) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine
