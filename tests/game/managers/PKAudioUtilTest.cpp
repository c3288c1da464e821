/*
 * Checks the audio helper's switches for all audio, voice, music and effects, and how they decide
 * what reaches the player. Switch values are read from the settings store when a helper is built
 * and written back when changed; the recording player shows which sounds were started, stopped or
 * left silent. Music remembers a requested name while it is switched off, whereas an effect asked
 * for while off is dropped.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/PKAudioUtil.h"
#include "game/managers/ManagerSandbox.h"

namespace {
using engine::AudioOp;

class PKAudioUtilTest : public ManagerSandbox {
protected:
    void SetUp() override
    {
        ManagerSandbox::SetUp();
        // Empty files are enough, because the tests look at recorded calls and not at sound.
        for (const char* name : {"bg.mp3", "other.mp3", "a.mp3", "b.mp3", "c.mp3"}) dir.write(name, "");
    }
    // Writes straight to the store, so it has to run before the helper that should see these
    // values is built.
    static void storeSwitches(bool all, bool voice, bool music, bool effect)
    {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setBoolForKey("AllAudio", all);
        store->setBoolForKey("VoiceAudio", voice);
        store->setBoolForKey("BgMusic", music);
        store->setBoolForKey("EffectMusic", effect);
    }
    static std::size_t musicStarts() { return recorder().getCalls(AudioOp::PlayMusic).size(); }
    static bool musicPlaying() { return engine::AudioEngine::getInstance()->isBackgroundMusicPlaying(); }
};
} // namespace

TEST_F(PKAudioUtilTest, StoredSwitchesAndVolumesAreReadAndWritten)
{
    PKAudioUtil fresh;
    // With nothing stored yet, each switch counts as on.
    EXPECT_TRUE(fresh.isAllAudioOn() && fresh.isVoiceOn() && fresh.isBgMusicOn() && fresh.isEffectOn());
    EXPECT_TRUE(fresh.getAudioState());

    storeSwitches(true, false, true, true);
    PKAudioUtil quiet;
    // The voice switch alone turns the audio state off, although all audio is on, and both volumes
    // drop to 0.
    EXPECT_FALSE(quiet.getAudioState());
    EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
    const unsigned id = quiet.playEffect("a.mp3", false);
    ASSERT_NE(id, PKAudioUtil::kNoSound) << "a silent voice still plays, at volume 0";
    EXPECT_EQ(recorder().getCalls(AudioOp::PlayEffect).back().volume, 0.0f);

    quiet.switchAllAudioByVoice();
    EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    // This leaves voice on and effects off in the store, so after the restart the two switches
    // must come back with different values.
    quiet.closeAllEffect();
    restart();
    PKAudioUtil reread;
    EXPECT_TRUE(reread.isVoiceOn());
    EXPECT_FALSE(reread.isEffectOn());
    EXPECT_TRUE(reread.isBgMusicOn());
}

TEST_F(PKAudioUtilTest, MusicFollowsItsSwitches)
{
    PKAudioUtil audio;
    audio.playBackGroundMusic("bg.mp3");
    audio.playBackGroundMusic("bg.mp3");
    // Starts are counted, not playing state, because restarted music would also be reported as
    // playing.
    EXPECT_EQ(musicStarts(), 1u) << "the same music is not restarted";
    EXPECT_TRUE(recorder().isMusicLooping());
    // An empty name is a request to stop.
    audio.playBackGroundMusic("");
    EXPECT_FALSE(musicPlaying());

    audio.closeBgMusic();
    audio.openBgMusic();
    EXPECT_FALSE(musicPlaying()) << "closing forgot the name";
    EXPECT_EQ(audio.getCurrentMusic(), "");

    audio.closeBgMusic();
    audio.playBackGroundMusic("other.mp3");
    EXPECT_FALSE(musicPlaying()) << "kept for later";
    // Two toggles bring all audio back to on, which shows that the music switch is a separate
    // condition.
    audio.switchAllAudio();
    audio.switchAllAudio();
    EXPECT_FALSE(musicPlaying()) << "all audio on, but the music switch is still off";
    audio.openBgMusic();
    EXPECT_TRUE(musicPlaying()) << "asked for while off, it starts when the switch comes on";
    EXPECT_EQ(recorder().getMusicPath(), "other.mp3");

    audio.switchAllAudio();
    EXPECT_FALSE(musicPlaying());
    // Pausing and resuming must not get round the switch: all audio is off here, so resuming
    // starts nothing.
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(musicPlaying());
    // Unlike closeBgMusic, switching all audio off kept the name, so other.mp3 starts again
    // without a new request.
    audio.switchAllAudio();
    EXPECT_TRUE(musicPlaying());

    audio.closeAllAudio();
    // The request made while off replaces the remembered other.mp3, so bg.mp3 is what starts on
    // opening.
    audio.playBackGroundMusic("bg.mp3");
    EXPECT_FALSE(musicPlaying());
    audio.openAllAudio();
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(recorder().getMusicPath(), "bg.mp3");
}

TEST_F(PKAudioUtilTest, SwitchingAllAudioOnWithoutANamePlaysNothing)
{
    PKAudioUtil audio;
    audio.switchAllAudio();
    audio.switchAllAudio();
    EXPECT_EQ(musicStarts(), 0u);
}

TEST_F(PKAudioUtilTest, EffectsFollowTheirSwitchesAndStopByIdOrPath)
{
    PKAudioUtil audio;
    // The same path plays twice under two ids, one looping and one not, and stopping by path must
    // end both.
    const unsigned a1 = audio.playEffect("a.mp3", true);
    const unsigned a2 = audio.playEffect("a.mp3", false);
    const unsigned b = audio.playEffect("b.mp3", false);
    audio.stopEffectByPath("a.mp3");
    EXPECT_FALSE(recorder().isEffectPlaying(a1));
    EXPECT_FALSE(recorder().isEffectPlaying(a2));
    EXPECT_TRUE(recorder().isEffectPlaying(b));
    // A path that was never played is accepted and does nothing.
    audio.stopEffectByPath("never.mp3");

    // The id passed last names the sound to stop, so b ends and c starts in one call.
    const unsigned c = audio.playEffectWithStop("c.mp3", false, b);
    EXPECT_FALSE(recorder().isEffectPlaying(b));
    EXPECT_TRUE(recorder().isEffectPlaying(c));
    const engine::AudioCall last = recorder().getCalls(AudioOp::PlayEffect).back();
    EXPECT_EQ(last.pitch, 1.0f);
    EXPECT_EQ(last.pan, 0.0f);
    EXPECT_EQ(last.gain, 1.0f);

    audio.closeAllEffect();
    EXPECT_TRUE(recorder().getActiveEffects().empty());
    EXPECT_EQ(audio.playEffect("a.mp3", false), PKAudioUtil::kNoSound);
    EXPECT_EQ(audio.playEffectWithStop("a.mp3", false, c), PKAudioUtil::kNoSound);
    EXPECT_EQ(audio.playRandomEffect({"a.mp3"}), PKAudioUtil::kNoSound);
    // Effects are switched on again before all audio goes off, so the refusal below comes from the
    // all-audio switch alone.
    audio.openAllEffect();
    audio.switchAllAudio();
    EXPECT_EQ(audio.playEffect("a.mp3", false), PKAudioUtil::kNoSound) << "all audio off";
}

TEST_F(PKAudioUtilTest, RandomEffectsPlayOneOfThePathsAndNothingFromNone)
{
    PKAudioUtil audio;
    const std::vector<std::string> paths = {"a.mp3", "b.mp3", "c.mp3"};
    // The fixed seed makes numbers drawn from the lrand48 family the same on each run.
    srand48(7);
    for (int i = 0; i < 12; ++i) {
        log.clear();
        ASSERT_NE(audio.playRandomEffect(paths), PKAudioUtil::kNoSound);
        const std::string played = recorder().getCalls(AudioOp::PlayEffect).back().path;
        // If the path is not in the list, find returns the end and the index becomes 3, which the
        // next assertion rejects.
        const auto index = std::find(paths.begin(), paths.end(), played) - paths.begin();
        ASSERT_LT(index, 3);
        EXPECT_EQ(log.count("================>index:" + std::to_string(index)), 1);
    }
    // Removes the twelve earlier plays, otherwise the check for no calls would see them.
    recorder().clearCalls();
    EXPECT_EQ(audio.playRandomEffect({}), PKAudioUtil::kNoSound);
    EXPECT_TRUE(recorder().getCalls(AudioOp::PlayEffect).empty());
}
