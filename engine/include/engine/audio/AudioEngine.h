#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend;

// The audio player: one background-music channel and any number of effects, each effect known by an id.
// Paths are resolved through FileUtils. A file that does not exist plays nothing (one log line per path), but
// the call still reaches the backend and playEffect still returns a fresh id. Volumes are clamped to 0..1.
// Main thread only.
class AudioEngine {
public:
    // Created on first use with a RecordingAudioBackend.
    static AudioEngine* getInstance();
    // Drops the instance, its backend and its state; the next getInstance() starts afresh.
    static void destroyInstance();

    // Replaces the backend (null: a new RecordingAudioBackend) and passes it the current volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return _backend.get(); }
    // The backend when it is a recording one, else null.
    RecordingAudioBackend* getRecorder() const;

    void preloadBackgroundMusic(const std::string& path);
    // Starts the music from its beginning, replacing any music playing.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // Ids start at 1 and increase with every call; pan is clamped to -1..1, gain to 0..1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    // Unknown ids (0 included) are passed on and change nothing.
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);

private:
    AudioEngine();
    SoundFile resolve(const std::string& path);

    std::unique_ptr<AudioBackend> _backend;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _lastEffectId = 0;
    std::set<std::string> _missingLogged;
};

} // namespace engine
