/*
 * Turns play requests and switch changes into calls on the engine's audio player. A request to
 * play passes musicAllowed or effectsAllowed first; the voice switch is in neither check, so with
 * it off sounds still run at volume 0. The name of the current music outlives a refused request,
 * and the open and switch methods use it to start the music later. Methods that change a switch
 * write the four of them back to UserDefault, so the next start finds the same state.
 */
#include "framework/PKAudioUtil.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {
constexpr const char* kAllAudio = "AllAudio";
constexpr const char* kVoice = "VoiceAudio";
constexpr const char* kBgMusic = "BgMusic";
constexpr const char* kEffect = "EffectMusic";

engine::AudioEngine* player() { return engine::AudioEngine::getInstance(); }
} // namespace

PKAudioUtil* PKAudioUtil::m_pPKAudioUtil = nullptr;

PKAudioUtil* PKAudioUtil::getInstance()
{
    if (!m_pPKAudioUtil) m_pPKAudioUtil = new PKAudioUtil();
    return m_pPKAudioUtil;
}

PKAudioUtil::PKAudioUtil() { loadAudioConfig(); }

void PKAudioUtil::loadAudioConfig()
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    m_bAllAudio = store->getBoolForKey(kAllAudio, true);
    m_bVoice = store->getBoolForKey(kVoice, true);
    m_bBgMusic = store->getBoolForKey(kBgMusic, true);
    m_bEffect = store->getBoolForKey(kEffect, true);
    // Without this, a voice switch stored as off would not reach the player until the next toggle.
    applyVolumes();
}

void PKAudioUtil::saveAudioConfig()
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kAllAudio, m_bAllAudio);
    store->setBoolForKey(kVoice, m_bVoice);
    store->setBoolForKey(kBgMusic, m_bBgMusic);
    store->setBoolForKey(kEffect, m_bEffect);
    store->flush();
}

void PKAudioUtil::applyVolumes()
{
    const float volume = m_bVoice ? 1.0f : 0.0f;
    player()->setBackgroundMusicVolume(volume);
    player()->setEffectsVolume(volume);
}

void PKAudioUtil::preloadBackgroundMusic(const std::string& path) { player()->preloadBackgroundMusic(path); }

void PKAudioUtil::preloadEffect(const std::string& path) { player()->preloadEffect(path); }

void PKAudioUtil::playBackGroundMusic(const std::string& name)
{
    // The name is kept before the switch check, so a track asked for while music is off can start
    // later. With music allowed and "a" current, asking for "a" does nothing, while asking for "b"
    // stops "a" and loops "b".
    const bool changed = name != m_currentMusic;
    if (changed) m_currentMusic = name;
    if (!musicAllowed()) return;
    if (m_currentMusic.empty()) {
        player()->stopBackgroundMusic();
    } else if (changed) {
        player()->stopBackgroundMusic();
        player()->playBackgroundMusic(m_currentMusic, true);
    }
}

void PKAudioUtil::startCurrentMusic()
{
    if (!musicAllowed() || m_currentMusic.empty()) return;
    player()->stopBackgroundMusic();
    player()->playBackgroundMusic(m_currentMusic, true);
}

// Leaves m_currentMusic set, so switchAllAudio can start the same track again.
void PKAudioUtil::stopBackGroundMusic() { player()->stopBackgroundMusic(); }

void PKAudioUtil::pauseBackgroundMusic() { player()->pauseBackgroundMusic(); }

void PKAudioUtil::resumeBackgroundMusic()
{
    if (musicAllowed()) player()->resumeBackgroundMusic();
}

unsigned PKAudioUtil::playEffect(const std::string& path, bool loop)
{
    if (!effectsAllowed()) return kNoSound;
    const unsigned id = player()->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
    // One path can have several sounds running; keeping their ids together lets stopEffectByPath
    // stop them in one call.
    m_effectsByPath[path].push_back(id);
    return id;
}

unsigned PKAudioUtil::playEffectWithStop(const std::string& path, bool loop, unsigned soundId)
{
    // With effects off this returns before the stop, so soundId is left as it is.
    if (!effectsAllowed()) return kNoSound;
    stopEffectBySoundId(soundId);
    return playEffect(path, loop);
}

unsigned PKAudioUtil::playRandomEffect(const std::vector<std::string>& paths)
{
    if (paths.empty()) return kNoSound;
    // The empty check keeps the modulo from dividing by zero. lrand48 is never negative, so a draw
    // of 7 with 3 paths gives index 7 % 3 = 1.
    const int index = static_cast<int>(static_cast<unsigned long>(lrand48()) % paths.size());
    engine::log("================>index:%d", index);
    return playEffect(paths[static_cast<std::size_t>(index)], false);
}

void PKAudioUtil::stopEffectBySoundId(unsigned soundId) { player()->stopEffect(soundId); }

void PKAudioUtil::stopEffectByPath(const std::string& path)
{
    const auto found = m_effectsByPath.find(path);
    if (found == m_effectsByPath.end()) return;
    for (unsigned id : found->second) player()->stopEffect(id);
    m_effectsByPath.erase(found);
}

void PKAudioUtil::stopAllEffect()
{
    player()->stopAllEffects();
    m_effectsByPath.clear();
}

void PKAudioUtil::exitStopAndSaveConfig()
{
    stopAllEffect();
    stopBackGroundMusic();
    saveAudioConfig();
}

void PKAudioUtil::closeBgMusic()
{
    stopBackGroundMusic();
    // With the name gone, openBgMusic starts nothing unless a new name was given in the meantime.
    m_currentMusic.clear();
    m_bBgMusic = false;
    saveAudioConfig();
}

void PKAudioUtil::closeAllEffect()
{
    stopAllEffect();
    m_bEffect = false;
    saveAudioConfig();
}

void PKAudioUtil::closeAllAudio()
{
    closeBgMusic();
    closeAllEffect();
    m_bAllAudio = false;
    saveAudioConfig();
}

void PKAudioUtil::openBgMusic()
{
    // Read before the switch changes, so that music already on is not restarted from its
    // beginning.
    const bool wasOff = !m_bBgMusic;
    m_bBgMusic = true;
    saveAudioConfig();
    if (wasOff) startCurrentMusic();
}

void PKAudioUtil::openAllEffect()
{
    m_bEffect = true;
    saveAudioConfig();
}

void PKAudioUtil::openAllAudio()
{
    // Either switch being off counts as silent, and it has to be read before both are set.
    const bool musicWasSilent = !musicAllowed();
    m_bAllAudio = true;
    m_bBgMusic = true;
    m_bEffect = true;
    saveAudioConfig();
    if (musicWasSilent) startCurrentMusic();
}

void PKAudioUtil::switchAllAudio()
{
    // Flipped first because startCurrentMusic checks it. The music and effect switches keep their
    // values, so toggling twice brings back the earlier choice.
    m_bAllAudio = !m_bAllAudio;
    if (!m_bAllAudio) {
        stopBackGroundMusic();
        stopAllEffect();
    } else {
        startCurrentMusic();
    }
    saveAudioConfig();
}

void PKAudioUtil::switchAllAudioByVoice()
{
    m_bVoice = !m_bVoice;
    applyVolumes();
    saveAudioConfig();
}

bool PKAudioUtil::getAudioState() const { return m_bAllAudio && m_bVoice; }
