/*
 * Plays music and effects through the engine's audio player and remembers the ids needed to stop
 * them later. Effects are tracked in three ways: by name in m_effectIdMap, as the single loop in
 * m_nLoopEffectId, and in file-level ids for certain fixed sounds. Id 0 means that nothing is
 * held, and the guarded play methods start a sound only in that state, so each needs its stop
 * method called before it can start again. Names played through playEffect also gather in a list
 * that registerEffectScene hands to the scene, for removeEffectScene to stop.
 */
#include "managers/AudioHelp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {
const char* const kSoundFolder = "sound/";
// Keys of the stored switches; renaming one would lose the player's saved choice and fall back to
// on.
const char* const kSoundOpenKey = "isSoundOpen";
const char* const kMusicOpenKey = "isMusicOpen";
const float kMusicVolumeAtStart = 0.5f;
const float kMusicVolumeAfterSwitch = 0.8f;

// Ids of the fixed sounds that can be stopped; 0 = not playing.
unsigned s_drinkEffectId = 0;
unsigned s_fryEffectId = 0;
unsigned s_pourWaterEffectId = 0;
unsigned s_sodaMachineEffectId = 0;

engine::AudioEngine* player() { return engine::AudioEngine::getInstance(); }

// A fixed sound by its full path, at pitch 1, pan 0, gain 1.
unsigned playDirect(const std::string& path, bool loop) { return player()->playEffect(path, loop, 1.0f, 0.0f, 1.0f); }

// Stops the effect when the id is set and clears the id.
void stopAndClear(unsigned& id)
{
    if (id == 0) return;
    player()->stopEffect(id);
    id = 0;
}
} // namespace

AudioHelp::AudioHelp()
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    m_bSoundOpen = store->getBoolForKey(kSoundOpenKey, true);
    m_bMusicOpen = store->getBoolForKey(kMusicOpenKey, true);
    _applyVolumes(kMusicVolumeAtStart);
}

// Sets both channels together, so a change to either switch also sets the volume of the other one
// again.
void AudioHelp::_applyVolumes(float musicOnVolume)
{
    player()->setBackgroundMusicVolume(m_bMusicOpen ? musicOnVolume : 0.0f);
    player()->setEffectsVolume(m_bSoundOpen ? 1.0f : 0.0f);
}

void AudioHelp::switchMusic()
{
    m_bMusicOpen = !m_bMusicOpen;
    engine::UserDefault::getInstance()->setBoolForKey(kMusicOpenKey, m_bMusicOpen);
    engine::UserDefault::getInstance()->flush();
    _applyVolumes(kMusicVolumeAfterSwitch);
}

// Music that is on goes to 0.8 here as well, even if it was still at the starting 0.5.
void AudioHelp::switchSound()
{
    m_bSoundOpen = !m_bSoundOpen;
    engine::UserDefault::getInstance()->setBoolForKey(kSoundOpenKey, m_bSoundOpen);
    engine::UserDefault::getInstance()->flush();
    _applyVolumes(kMusicVolumeAfterSwitch);
}

// Flips each switch on its own instead of aligning them: music on and sound off becomes music off
// and sound on.
void AudioHelp::switchVolume()
{
    switchMusic();
    switchSound();
}

// The name must not be null, as it is made into a std::string. The initial m_sMusicPath has no
// "sound/" prefix, so the first request never matches it and does start.
void AudioHelp::playBackGroundMusic(const char* name)
{
    const std::string path = kSoundFolder + std::string(name);
    if (path == m_sMusicPath) return;
    m_sMusicPath = path;
    if (player()->isBackgroundMusicPlaying()) player()->stopBackgroundMusic(false);
    player()->playBackgroundMusic(path, true);
}

void AudioHelp::stopBackGroundMusic() { player()->stopBackgroundMusic(false); }
void AudioHelp::pauseBackGroundMusic() { player()->pauseBackgroundMusic(); }
void AudioHelp::resumeBackGroundMusic() { player()->resumeBackgroundMusic(); }

unsigned AudioHelp::_playEffect(const std::string& name)
{
    engine::log("========Volume=====%f=======", player()->getEffectsVolume());
    return playDirect(kSoundFolder + name, false);
}

unsigned AudioHelp::_playLoopEffect(const std::string& name) { return playDirect(kSoundFolder + name, true); }

void AudioHelp::playEffect(const std::string& name)
{
    const unsigned id = _playEffect(name);
    engine::log("=%s==%s==%d", __PRETTY_FUNCTION__, name.c_str(), static_cast<int>(id));
    // Playing a name again overwrites its id, so an earlier instance still sounding can no longer
    // be stopped by name. The name is added to the list each time, duplicates included.
    m_effectIdMap[name] = id;
    engine::log("===%s==", std::to_string(m_effectIdMap[name]).c_str());
    m_effectNames.push_back(name);
}

void AudioHelp::stopEffect(const std::string& name)
{
    auto found = m_effectIdMap.find(name);
    if (found == m_effectIdMap.end()) return;
    engine::log("=%s==%s==%d", __PRETTY_FUNCTION__, name.c_str(), static_cast<int>(found->second));
    // Zeroes the id inside the map but keeps the entry, so a name listed twice in a scene is
    // stopped once and then skipped.
    stopAndClear(found->second);
}

void AudioHelp::playLoopEffect(const std::string& name)
{
    if (m_nLoopEffectId != 0) return;
    m_nLoopEffectId = _playLoopEffect(name);
}

void AudioHelp::stopLoopEffect() { stopAndClear(m_nLoopEffectId); }
void AudioHelp::pauseLoopEffect() { player()->pauseEffect(m_nLoopEffectId); }
void AudioHelp::resumeLoopEffect() { player()->resumeEffect(m_nLoopEffectId); }

// m_nLoopEffectId stays set after this, so playLoopEffect starts nothing until stopLoopEffect has
// cleared it. The ids of the fixed sounds behave the same way.
void AudioHelp::stopAlleffect() { player()->stopAllEffects(); }
void AudioHelp::pauseEffect() { player()->pauseAllEffects(); }
void AudioHelp::resumeEffect() { player()->resumeAllEffects(); }

void AudioHelp::registerEffectScene(const std::string& sceneName)
{
    engine::log("===%s", sceneName.c_str());
    // With no names gathered, the previous scene's list stays in force. Otherwise it is replaced,
    // not extended, and gathering starts afresh.
    if (!m_effectNames.empty()) m_sceneEffectNames = m_effectNames;
    m_effectNames.clear();
}

// Stops whatever id each name holds now, so a sound played again under a listed name since
// registration is stopped too. The list itself remains until resetEffect or the next non-empty
// registration.
void AudioHelp::removeEffectScene(const std::string& sceneName)
{
    for (const std::string& name : m_sceneEffectNames) stopEffect(name);
}

void AudioHelp::resetEffect() { m_sceneEffectNames.clear(); }

void AudioHelp::playNextEffect() { playDirect("sound/basic/next.mp3", false); }
void AudioHelp::playPreviousEffect() { playDirect("sound/basic/previous.mp3", false); }
void AudioHelp::playStartEffect() { playDirect("sound/basic/start.mp3", false); }
void AudioHelp::playSelectedEffect() { playDirect("sound/basic/select.mp3", false); }
void AudioHelp::playHomeEffect() { playDirect("sound/basic/select.mp3", false); }
void AudioHelp::playResetEffect() { playDirect("sound/basic/reset.mp3", false); }
void AudioHelp::playDeleteEffect() { playDirect("sound/basic/delete.mp3", false); }
void AudioHelp::playAddEffect() { playDirect("sound/basic/add.mp3", false); }
void AudioHelp::playCameraEffect() { playDirect("sound/basic/camera.mp3", false); }

void AudioHelp::playDrinkEffect()
{
    if (s_drinkEffectId == 0) s_drinkEffectId = playDirect("sound/basic/drink.mp3", true);
}

void AudioHelp::stopDrinkEffect()
{
    player()->stopEffect(s_drinkEffectId);
    s_drinkEffectId = 0;
}

// The id is dropped, so stopPourWaterEffect does not end this sound although both use the same
// file.
void AudioHelp::playPourMilkEffect() { _playEffect("add_water.mp3"); }
void AudioHelp::playPourPowderEffect() { _playEffect("add_powder.mp3"); }

void AudioHelp::playPourWaterEffect()
{
    // Plays once, not looping, yet the id stays set when the sound runs out; stopPourWaterEffect
    // has to be called before it can be heard again.
    if (s_pourWaterEffectId == 0) s_pourWaterEffectId = _playEffect("add_water.mp3");
}

void AudioHelp::stopPourWaterEffect() { stopAndClear(s_pourWaterEffectId); }

void AudioHelp::playFryEffect()
{
    if (s_fryEffectId == 0) s_fryEffectId = _playLoopEffect("fry.mp3");
}

void AudioHelp::stopFryEffect() { stopAndClear(s_fryEffectId); }

void AudioHelp::playSodaMachineEffect()
{
    if (s_sodaMachineEffectId == 0) s_sodaMachineEffectId = playDirect("sound/soda2.mp3", true);
}

void AudioHelp::stopSodaMachineEffect() { stopAndClear(s_sodaMachineEffectId); }

void AudioHelp::playMapButtonEffect() { _playEffect("button.mp3"); }
void AudioHelp::playWrongEffect() { _playEffect("puzzle_wrong.mp3"); }
void AudioHelp::playRightEffect() { _playEffect("puzzle_right.mp3"); }
void AudioHelp::playBabyEatEffect() { _playEffect("baby_eat.mp3"); }
void AudioHelp::playAddEggEffect() { _playEffect("add_egg.mp3"); }
void AudioHelp::playOKEffect() { _playEffect("plimtoeOK.mp3"); }
void AudioHelp::playCutEffect() { _playEffect("cut.mp3"); }
