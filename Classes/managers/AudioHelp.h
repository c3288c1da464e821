#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Depends/Extension/SingleTon.h"

// The game's sound manager over engine::AudioEngine. Sounds named by the game are read from "sound/"; the
// stored switches "isSoundOpen" and "isMusicOpen" (on when absent) are read at creation and set the volumes
// (a switched-off channel still plays, at volume 0). Keeps one looping effect and the last effect id per name.
// The game reaches it through getInstance(); the constructor is public so that tests can build a fresh one.
// Main thread only.
class AudioHelp : public SingleTon<AudioHelp> {
public:
    AudioHelp();

    // Toggle a switch, store it, flush, and set the volumes (music 0.8 or 0, effects 1 or 0).
    void switchMusic();
    void switchSound();
    void switchVolume();
    bool isMusicOpen() const { return m_bMusicOpen; }
    bool isSoundOpen() const { return m_bSoundOpen; }

    // Starts "sound/" + name looping, unless that is already the current music (even if stopped or paused).
    void playBackGroundMusic(const char* name);
    void stopBackGroundMusic();
    void pauseBackGroundMusic();
    void resumeBackGroundMusic();

    // Play "sound/" + name once / looping; nothing is recorded.
    unsigned _playEffect(const std::string& name);
    unsigned _playLoopEffect(const std::string& name);
    // Plays "sound/" + name once and remembers its id under the name.
    void playEffect(const std::string& name);
    // Stops the effect last started under the name by playEffect; a name never played is ignored.
    void stopEffect(const std::string& name);

    // The one looping effect: a new one starts only while none runs.
    void playLoopEffect(const std::string& name);
    void stopLoopEffect();
    void pauseLoopEffect();
    void resumeLoopEffect();

    // All effects of the player; the remembered ids are kept.
    void stopAlleffect();
    void pauseEffect();
    void resumeEffect();

    // Takes over the names played so far as the scene's effects (the scene name is only logged).
    void registerEffectScene(const std::string& sceneName);
    // Stops the scene's effects by name.
    void removeEffectScene(const std::string& sceneName);
    // Forgets the scene's effects; plays and stops nothing.
    void resetEffect();

    // Fixed sounds.
    void playNextEffect();
    void playPreviousEffect();
    void playStartEffect();
    void playSelectedEffect();
    void playHomeEffect();
    void playResetEffect();
    void playDeleteEffect();
    void playAddEffect();
    void playCameraEffect();
    void playDrinkEffect();
    void stopDrinkEffect();
    void playPourMilkEffect();
    void playPourPowderEffect();
    void playPourWaterEffect();
    void stopPourWaterEffect();
    void playFryEffect();
    void stopFryEffect();
    void playSodaMachineEffect();
    void stopSodaMachineEffect();
    void playMapButtonEffect();
    void playWrongEffect();
    void playRightEffect();
    void playBabyEatEffect();
    void playAddEggEffect();
    void playOKEffect();
    void playCutEffect();

private:
    void _applyVolumes(float musicOnVolume);

    unsigned m_nLoopEffectId = 0;
    std::string m_sMusicPath = "nomusic";
    bool m_bMusicOpen = true;
    bool m_bSoundOpen = true;
    std::unordered_map<std::string, unsigned> m_effectIdMap;
    std::vector<std::string> m_effectNames;
    std::vector<std::string> m_sceneEffectNames;
};
