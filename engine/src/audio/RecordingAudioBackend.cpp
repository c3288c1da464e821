/*
 * Produces no sound: each command appends an AudioCall to _calls and updates a small model of what
 * would be playing. record() starts the entry and the command fills in the fields that matter to
 * it. Music is one track that is playing, paused or stopped, while effects sit in _effects by id
 * until a stop call removes them. Volumes are stored so that later play calls can note the level
 * in force. The query methods read the log and the model without adding entries.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

const char* audioOpName(AudioOp op)
{
    switch (op) {
    case AudioOp::PreloadMusic: return "preloadMusic";
    case AudioOp::PlayMusic: return "playMusic";
    case AudioOp::StopMusic: return "stopMusic";
    case AudioOp::PauseMusic: return "pauseMusic";
    case AudioOp::ResumeMusic: return "resumeMusic";
    case AudioOp::RewindMusic: return "rewindMusic";
    case AudioOp::SetMusicVolume: return "setMusicVolume";
    case AudioOp::PlayEffect: return "playEffect";
    case AudioOp::StopEffect: return "stopEffect";
    case AudioOp::PauseEffect: return "pauseEffect";
    case AudioOp::ResumeEffect: return "resumeEffect";
    case AudioOp::PauseAllEffects: return "pauseAllEffects";
    case AudioOp::ResumeAllEffects: return "resumeAllEffects";
    case AudioOp::StopAllEffects: return "stopAllEffects";
    case AudioOp::PreloadEffect: return "preloadEffect";
    case AudioOp::UnloadEffect: return "unloadEffect";
    case AudioOp::SetEffectsVolume: return "setEffectsVolume";
    }
    // Reached when op holds a value outside the listed enumerators.
    return "?";
}

// Returns a reference to the newest entry of _calls, so a caller must finish filling it before
// anything else is recorded.
AudioCall& RecordingAudioBackend::record(AudioOp op)
{
    _calls.emplace_back();
    _calls.back().op = op;
    return _calls.back();
}

void RecordingAudioBackend::preloadMusic(const SoundFile& file)
{
    AudioCall& call = record(AudioOp::PreloadMusic);
    call.path = file.path;
    call.found = file.exists();
}

void RecordingAudioBackend::playMusic(const SoundFile& file, bool loop)
{
    AudioCall& call = record(AudioOp::PlayMusic);
    call.path = file.path;
    call.found = file.exists();
    call.loop = loop;
    // The level at the moment of the call; a later setMusicVolume() leaves this entry as it was.
    call.volume = _musicVolume;
    _musicPath = file.path;
    _musicFound = file.exists();
    _musicLoop = loop;
    // A missing file still replaces the previous track, but leaves the music stopped.
    _musicState = _musicFound ? MusicState::Playing : MusicState::Stopped;
}

void RecordingAudioBackend::stopMusic(bool releaseData)
{
    record(AudioOp::StopMusic).releaseData = releaseData;
    _musicState = MusicState::Stopped;
    // Without releaseData the path and found flag stay, so rewindMusic() can start the stopped
    // track again. With it, a rewind has nothing to play.
    if (releaseData) {
        _musicPath.clear();
        _musicFound = false;
    }
}

void RecordingAudioBackend::pauseMusic()
{
    record(AudioOp::PauseMusic);
    // The call is logged in any state, but only playing music can become paused, so a later resume
    // cannot start a stopped track.
    if (_musicState == MusicState::Playing) _musicState = MusicState::Paused;
}

void RecordingAudioBackend::resumeMusic()
{
    record(AudioOp::ResumeMusic);
    if (_musicState == MusicState::Paused) _musicState = MusicState::Playing;
}

void RecordingAudioBackend::rewindMusic()
{
    record(AudioOp::RewindMusic);
    // Unlike resume, this also starts a stopped track, provided its file was found and has not
    // been released.
    if (_musicFound) _musicState = MusicState::Playing;
}

void RecordingAudioBackend::setMusicVolume(float volume)
{
    record(AudioOp::SetMusicVolume).volume = volume;
    _musicVolume = volume;
}

void RecordingAudioBackend::playEffect(unsigned id, const SoundFile& file, const EffectParams& params)
{
    AudioCall& call = record(AudioOp::PlayEffect);
    call.path = file.path;
    call.found = file.exists();
    call.id = id;
    call.loop = params.loop;
    call.pitch = params.pitch;
    call.pan = params.pan;
    call.gain = params.gain;
    call.volume = _effectsVolume;
    // A missing file is logged with its id but gets no entry in _effects, so isEffectPlaying() is
    // false for it. The final false means not paused.
    if (file.exists()) _effects[id] = Effect{id, file.path, params, false};
}

void RecordingAudioBackend::stopEffect(unsigned id)
{
    AudioCall& call = record(AudioOp::StopEffect);
    call.id = id;
    auto it = _effects.find(id);
    // For an unknown or already stopped id the entry keeps just the id, with path and found at
    // their defaults.
    if (it == _effects.end()) return;
    // The path must be taken before the erase, which destroys the entry it points at.
    call.path = it->second.path;
    call.found = true;
    _effects.erase(it);
}

void RecordingAudioBackend::pauseEffect(unsigned id)
{
    record(AudioOp::PauseEffect).id = id;
    auto it = _effects.find(id);
    // An unknown id is logged and otherwise ignored.
    if (it != _effects.end()) it->second.paused = true;
}

void RecordingAudioBackend::resumeEffect(unsigned id)
{
    record(AudioOp::ResumeEffect).id = id;
    auto it = _effects.find(id);
    if (it != _effects.end()) it->second.paused = false;
}

void RecordingAudioBackend::pauseAllEffects()
{
    record(AudioOp::PauseAllEffects);
    // Touches the effects active now; one started afterwards begins unpaused.
    for (auto& entry : _effects) entry.second.paused = true;
}

void RecordingAudioBackend::resumeAllEffects()
{
    record(AudioOp::ResumeAllEffects);
    for (auto& entry : _effects) entry.second.paused = false;
}

void RecordingAudioBackend::stopAllEffects()
{
    record(AudioOp::StopAllEffects);
    _effects.clear();
}

void RecordingAudioBackend::preloadEffect(const SoundFile& file)
{
    AudioCall& call = record(AudioOp::PreloadEffect);
    call.path = file.path;
    call.found = file.exists();
}

// Only logs the call: active effects that use this file stay in _effects.
void RecordingAudioBackend::unloadEffect(const SoundFile& file)
{
    AudioCall& call = record(AudioOp::UnloadEffect);
    call.path = file.path;
    call.found = file.exists();
}

void RecordingAudioBackend::setEffectsVolume(float volume)
{
    record(AudioOp::SetEffectsVolume).volume = volume;
    _effectsVolume = volume;
}

// Returns copies of the matching entries, in the order they were recorded.
std::vector<AudioCall> RecordingAudioBackend::getCalls(AudioOp op) const
{
    std::vector<AudioCall> calls;
    for (const AudioCall& call : _calls) {
        if (call.op == op) calls.push_back(call);
    }
    return calls;
}

// The pointer leads into _effects, so it must not be used after that effect is stopped. Null for
// an unknown id.
const RecordingAudioBackend::Effect* RecordingAudioBackend::findEffect(unsigned id) const
{
    auto it = _effects.find(id);
    return it == _effects.end() ? nullptr : &it->second;
}

bool RecordingAudioBackend::isEffectPlaying(unsigned id) const
{
    const Effect* effect = findEffect(id);
    return effect && !effect->paused;
}

// Paused effects are included, since pausing only sets a flag on the entry.
std::vector<RecordingAudioBackend::Effect> RecordingAudioBackend::getActiveEffects() const
{
    std::vector<Effect> effects;
    for (const auto& entry : _effects) effects.push_back(entry.second);
    return effects;
}

} // namespace engine
