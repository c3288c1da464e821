#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// Older audio manager over the engine's audio player: background music and effects under four stored switches,
// "AllAudio", "VoiceAudio", "BgMusic" and "EffectMusic" (on when absent). The voice switch sets both volumes to 1
// or 0; the others decide whether anything, music or effects play. Every open, close and switch is stored at
// once. Main thread only.
class PKAudioUtil {
public:
    // What the effect operations return when they play nothing: every bit set.
    static constexpr unsigned kNoSound = ~0u;

    // Made on first use, with the switches read from the store.
    static PKAudioUtil* getInstance();

    // Public so that tests can build a fresh one; reads the switches like getInstance.
    PKAudioUtil();
    virtual ~PKAudioUtil() = default;

    void loadAudioConfig();
    void saveAudioConfig();

    void preloadBackgroundMusic(const std::string& path);
    void preloadEffect(const std::string& path);

    // Makes the name the current music; while the all-audio or music switch is off it is kept for when the
    // switch comes on. An empty name stops the music; the current music asked for again is not restarted.
    void playBackGroundMusic(const std::string& name);
    void stopBackGroundMusic();
    void pauseBackgroundMusic();
    // Only while the all-audio and music switches are on.
    void resumeBackgroundMusic();

    // Plays the effect while the all-audio and effect switches are on; its id, else kNoSound.
    unsigned playEffect(const std::string& path, bool loop);
    // The same, stopping the effect soundId first.
    unsigned playEffectWithStop(const std::string& path, bool loop, unsigned soundId);
    // One of the paths at random; kNoSound (nothing played) for an empty list.
    unsigned playRandomEffect(const std::vector<std::string>& paths);
    void stopEffectBySoundId(unsigned soundId);
    // Stops every effect started from the path by playEffect and not stopped since.
    void stopEffectByPath(const std::string& path);
    void stopAllEffect();
    void exitStopAndSaveConfig();

    // Stops the music and forgets its name; music switch off.
    void closeBgMusic();
    void closeAllEffect();
    void closeAllAudio();
    // Music switch on; the current music starts when the all-audio switch is on.
    void openBgMusic();
    void openAllEffect();
    void openAllAudio();
    // Toggles the all-audio switch: off stops everything; on starts the current music when the music switch is on.
    void switchAllAudio();
    // Toggles the voice switch and with it both volumes.
    void switchAllAudioByVoice();
    // True when the all-audio and voice switches are both on.
    bool getAudioState() const;

    bool isAllAudioOn() const { return m_bAllAudio; }
    bool isVoiceOn() const { return m_bVoice; }
    bool isBgMusicOn() const { return m_bBgMusic; }
    bool isEffectOn() const { return m_bEffect; }
    const std::string& getCurrentMusic() const { return m_currentMusic; }

private:
    bool musicAllowed() const { return m_bAllAudio && m_bBgMusic; }
    bool effectsAllowed() const { return m_bAllAudio && m_bEffect; }
    void applyVolumes();
    // Starts the current music in a loop when it is allowed and named.
    void startCurrentMusic();

    static PKAudioUtil* m_pPKAudioUtil;

    bool m_bAllAudio = true;
    bool m_bVoice = true;
    bool m_bBgMusic = true;
    bool m_bEffect = true;
    std::string m_currentMusic;
    // Effects started by playEffect, by path.
    std::unordered_map<std::string, std::vector<unsigned>> m_effectsByPath;
};
