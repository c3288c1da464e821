/*
 * Clamps levels, resolves paths and hands out effect ids, then passes the work to a replaceable
 * AudioBackend. Calls that take a path go through resolve(), which turns a missing file into a
 * SoundFile with an empty full path instead of failing the call. The two volumes are kept here as
 * well as sent on, so setBackend() can hand them to a new backend. A recording backend is
 * installed at construction, so calls work before a real one is set.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine> g_instance;

// NaN counts as 0.
float clampTo(float value, float low, float high) { return value > low ? std::min(value, high) : low; }
} // namespace

AudioEngine* AudioEngine::getInstance()
{
    // Created on first use; after destroyInstance() the next call builds a fresh engine with
    // default state.
    if (!g_instance) g_instance.reset(new AudioEngine());
    return g_instance.get();
}

void AudioEngine::destroyInstance() { g_instance.reset(); }

AudioEngine::AudioEngine() : _backend(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // A null argument falls back to the recorder, which keeps _backend non-null for the methods
    // that use it unchecked.
    _backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    _backend->setMusicVolume(_musicVolume);
    _backend->setEffectsVolume(_effectsVolume);
}

// Null when another kind of backend is installed.
RecordingAudioBackend* AudioEngine::getRecorder() const { return dynamic_cast<RecordingAudioBackend*>(_backend.get()); }

SoundFile AudioEngine::resolve(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist(path)) return SoundFile{path, files->fullPathForFilename(path)};
    // insert().second is true just the first time a path is added, so repeated misses of one path
    // log a single warning.
    if (_missingLogged.insert(path).second) {
        logLevel(LogLevel::Warning, "AudioEngine: sound file '%s' not found; it plays silently", path.c_str());
    }
    return SoundFile{path, ""};
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) { _backend->preloadMusic(resolve(path)); }
void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) { _backend->playMusic(resolve(path), loop); }
void AudioEngine::stopBackgroundMusic(bool releaseData) { _backend->stopMusic(releaseData); }
void AudioEngine::pauseBackgroundMusic() { _backend->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { _backend->resumeMusic(); }
void AudioEngine::rewindBackgroundMusic() { _backend->rewindMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return _backend->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    _musicVolume = clampTo(volume, 0.0f, 1.0f);
    _backend->setMusicVolume(_musicVolume);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    // Id 0 is skipped when the counter wraps, so a returned id is nonzero.
    if (++_lastEffectId == 0) _lastEffectId = 1;
    // Pitch goes through unchanged, while a pan of 3 becomes 1 and a gain of -0.5 becomes 0.
    EffectParams params{loop, pitch, clampTo(pan, -1.0f, 1.0f), clampTo(gain, 0.0f, 1.0f)};
    _backend->playEffect(_lastEffectId, resolve(path), params);
    return _lastEffectId;
}

void AudioEngine::stopEffect(unsigned id) { _backend->stopEffect(id); }
void AudioEngine::pauseEffect(unsigned id) { _backend->pauseEffect(id); }
void AudioEngine::resumeEffect(unsigned id) { _backend->resumeEffect(id); }
void AudioEngine::pauseAllEffects() { _backend->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { _backend->resumeAllEffects(); }
void AudioEngine::stopAllEffects() { _backend->stopAllEffects(); }
void AudioEngine::preloadEffect(const std::string& path) { _backend->preloadEffect(resolve(path)); }
void AudioEngine::unloadEffect(const std::string& path) { _backend->unloadEffect(resolve(path)); }

void AudioEngine::setEffectsVolume(float volume)
{
    _effectsVolume = clampTo(volume, 0.0f, 1.0f);
    _backend->setEffectsVolume(_effectsVolume);
}

} // namespace engine
