#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioOp {
    PreloadMusic,
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    RewindMusic,
    SetMusicVolume,
    PlayEffect,
    StopEffect,
    PauseEffect,
    ResumeEffect,
    PauseAllEffects,
    ResumeAllEffects,
    StopAllEffects,
    PreloadEffect,
    UnloadEffect,
    SetEffectsVolume,
};

// "playEffect", "stopMusic", ...
const char* audioOpName(AudioOp op);

// One call as the backend received it. Fields that do not apply to the op keep their defaults; a stopped effect
// carries the path it was started with ("" when no sounding effect had the id).
struct AudioCall {
    AudioOp op = AudioOp::PlayEffect;
    std::string path;        // as the caller named it
    bool found = false;      // the file exists
    unsigned id = 0;         // effect id
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;     // the volume set, or the channel's volume when a sound starts
    bool releaseData = false;
};

// The default backend: plays nothing, records every call and keeps what would be sounding. Sounds are not timed:
// a started music or effect counts as playing until it is stopped.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Effect {
        unsigned id = 0;
        std::string path;
        EffectParams params;
        bool paused = false;
    };

    void preloadMusic(const SoundFile& file) override;
    void playMusic(const SoundFile& file, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override { return _musicState == MusicState::Playing; }
    void setMusicVolume(float volume) override;

    void playEffect(unsigned id, const SoundFile& file, const EffectParams& params) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const SoundFile& file) override;
    void unloadEffect(const SoundFile& file) override;
    void setEffectsVolume(float volume) override;

    const std::vector<AudioCall>& getCalls() const { return _calls; }
    std::vector<AudioCall> getCalls(AudioOp op) const;
    void clearCalls() { _calls.clear(); }

    // The music last started ("" after a stop that released it), whether it loops, whether it is paused.
    const std::string& getMusicPath() const { return _musicPath; }
    bool isMusicLooping() const { return _musicLoop; }
    bool isMusicPaused() const { return _musicState == MusicState::Paused; }

    // Effects started and not stopped (paused ones included), by id; null / false for any other id.
    const Effect* findEffect(unsigned id) const;
    bool isEffectPlaying(unsigned id) const; // started, not stopped, not paused
    std::vector<Effect> getActiveEffects() const;

private:
    enum class MusicState { Stopped, Playing, Paused };

    AudioCall& record(AudioOp op);

    std::vector<AudioCall> _calls;
    std::string _musicPath;
    bool _musicFound = false;
    bool _musicLoop = false;
    MusicState _musicState = MusicState::Stopped;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    std::map<unsigned, Effect> _effects;
};

} // namespace engine
