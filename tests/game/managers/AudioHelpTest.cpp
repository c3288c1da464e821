/*
 * Drives the audio helper against a recording player and checks the calls that reach it: paths,
 * loop flags, volumes and the ids used to stop sounds. Effects played by name are remembered under
 * that name, the loop effect has a single slot, and some fixed sounds keep ids of their own that
 * outlive a helper. The sound and music switches are read from the user defaults when a helper is
 * created, so tests store them before constructing one.
 */
#include <string>
#include <vector>

#include "game/managers/ManagerSandbox.h"
#include "managers/AudioHelp.h"

namespace {

using engine::AudioOp;

class AudioHelpTest : public ManagerSandbox {
protected:
    // A sound missing from this list, such as loading.mp3, is still recorded as a call. The tests
    // ask isEffectPlaying just about listed names, so a new check of that kind needs its file
    // added here.
    void SetUp() override
    {
        ManagerSandbox::SetUp();
        // Sounds that exist keep sounding in the recording player until stopped.
        for (const char* name : {"background.mp3", "make_bg.mp3", "stir.mp3", "fry.mp3", "popup_show.mp3",
                                 "vo_pack_pizza.mp3", "add_water.mp3", "soda2.mp3", "basic/drink.mp3"})
            dir.write(std::string("sound/") + name, "");
    }

    void TearDown() override
    {
        // The fixed sounds' ids live for the process: leave them cleared for the next test.
        AudioHelp cleanup;
        // A new helper can clear these ids because they are not held per object. The stops come
        // before the base tear-down, while the test's recorder is still in use.
        cleanup.stopDrinkEffect();
        cleanup.stopFryEffect();
        cleanup.stopPourWaterEffect();
        cleanup.stopSodaMachineEffect();
        ManagerSandbox::TearDown();
    }

    // Has to run before the helper is constructed, because the constructor is what turns these two
    // keys into volumes.
    static void storeSwitches(bool sound, bool music)
    {
        engine::UserDefault::getInstance()->setBoolForKey("isSoundOpen", sound);
        engine::UserDefault::getInstance()->setBoolForKey("isMusicOpen", music);
    }

    // The list is a copy, so one taken earlier does not grow with later calls. Where back() is
    // used for the latest call, at least one call of that kind must have been recorded.
    static std::vector<engine::AudioCall> calls(AudioOp op) { return recorder().getCalls(op); }
    // Id of the latest effect started.
    static unsigned lastEffectId() { return calls(AudioOp::PlayEffect).back().id; }
};

TEST_F(AudioHelpTest, StoredSwitchesSetTheVolumesAtCreation)
{
    struct Case { bool stored; bool sound; bool music; float effectsVolume; float musicVolume; };
    // The row with nothing stored has to stay first. Stored switches outlast restart(), so after
    // another row it would read that row's values instead of the defaults.
    const Case cases[] = {
        {false, true, true, 1.0f, 0.5f}, // nothing stored: both on
        {true, true, true, 1.0f, 0.5f},
        {true, false, true, 0.0f, 0.5f},
        {true, true, false, 1.0f, 0.0f},
        {true, false, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        restart();
        if (c.stored) storeSwitches(c.sound, c.music);
        AudioHelp audio;
        EXPECT_EQ(audio.isSoundOpen(), c.sound);
        EXPECT_EQ(audio.isMusicOpen(), c.music);
        EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), c.effectsVolume);
        EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), c.musicVolume);
    }
}

TEST_F(AudioHelpTest, SoundOffStillPlaysSilentlyAndRemembersIds)
{
    storeSwitches(false, true);
    AudioHelp audio;
    // With sound off the effect is still started, at volume 0, so it gets an id that stopEffect
    // can use later.
    audio.playEffect("loading.mp3");
    const engine::AudioCall play = calls(AudioOp::PlayEffect).back();
    EXPECT_EQ(play.path, "sound/loading.mp3");
    EXPECT_EQ(play.volume, 0.0f);
    EXPECT_EQ(log.count("========Volume=====0.000000======="), 1);

    audio.stopEffect("loading.mp3");
    ASSERT_EQ(calls(AudioOp::StopEffect).size(), 1u);
    EXPECT_EQ(calls(AudioOp::StopEffect)[0].id, play.id);
}

TEST_F(AudioHelpTest, EffectsGoUnderTheSoundFolderAtUnitPitchPanGain)
{
    AudioHelp audio;
    audio.playEffect("vo_nice_choice.mp3");
    // Among the values checked here, the loop flag is what sets this apart from playEffect.
    audio.playLoopEffect("machine_stir.mp3");
    const std::vector<engine::AudioCall> plays = calls(AudioOp::PlayEffect);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, "sound/vo_nice_choice.mp3");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[1].path, "sound/machine_stir.mp3");
    EXPECT_TRUE(plays[1].loop);
    for (const engine::AudioCall& play : plays) {
        EXPECT_EQ(play.pitch, 1.0f);
        EXPECT_EQ(play.pan, 0.0f);
        EXPECT_EQ(play.gain, 1.0f);
    }
    const std::string id = std::to_string(plays[0].id);
    EXPECT_EQ(log.count("==vo_nice_choice.mp3==" + id), 1);
    EXPECT_EQ(log.count("===" + id + "=="), 1);
}

TEST_F(AudioHelpTest, TheSameMusicStartsOnce)
{
    AudioHelp audio;
    audio.playBackGroundMusic("background.mp3");
    audio.playBackGroundMusic("background.mp3");
    ASSERT_EQ(calls(AudioOp::PlayMusic).size(), 1u);
    EXPECT_EQ(recorder().getMusicPath(), "sound/background.mp3");
    EXPECT_TRUE(recorder().isMusicLooping());
    EXPECT_TRUE(calls(AudioOp::StopMusic).empty());

    // A different name stops the old music first, without releasing its data, and then starts the
    // new one.
    audio.playBackGroundMusic("make_bg.mp3");
    ASSERT_EQ(calls(AudioOp::StopMusic).size(), 1u);
    EXPECT_FALSE(calls(AudioOp::StopMusic)[0].releaseData);
    EXPECT_EQ(recorder().getMusicPath(), "sound/make_bg.mp3");

    // Stopping does not forget the current name, so the next request for make_bg.mp3 is ignored
    // and the count stays at two: one start for each file.
    audio.stopBackGroundMusic();
    audio.playBackGroundMusic("make_bg.mp3");
    EXPECT_EQ(calls(AudioOp::PlayMusic).size(), 2u) << "the current music is not started again, even stopped";
}

TEST_F(AudioHelpTest, OneLoopEffectAtATime)
{
    AudioHelp audio;
    audio.playLoopEffect("stir.mp3");
    const unsigned stir = lastEffectId();
    // The slot is taken by stir.mp3, so this request is dropped: it neither replaces the running
    // loop nor waits for it.
    audio.playLoopEffect("fry.mp3");
    ASSERT_EQ(calls(AudioOp::PlayEffect).size(), 1u);
    EXPECT_TRUE(recorder().isEffectPlaying(stir));

    // Stopping also clears the slot. That is why the second stop makes no call and why fry.mp3 is
    // accepted afterwards.
    audio.stopLoopEffect();
    EXPECT_FALSE(recorder().isEffectPlaying(stir));
    audio.stopLoopEffect();
    EXPECT_EQ(calls(AudioOp::StopEffect).size(), 1u) << "nothing to stop the second time";

    audio.playLoopEffect("fry.mp3");
    EXPECT_EQ(calls(AudioOp::PlayEffect).back().path, "sound/fry.mp3");
}

TEST_F(AudioHelpTest, StopEffectStopsTheLatestOfThatName)
{
    AudioHelp audio;
    audio.playEffect("popup_show.mp3");
    const unsigned first = lastEffectId();
    // The second play overwrites the id kept under this name, so the first sound keeps running and
    // can no longer be stopped by name.
    audio.playEffect("popup_show.mp3");
    const unsigned second = lastEffectId();

    audio.stopEffect("popup_show.mp3");
    EXPECT_TRUE(recorder().isEffectPlaying(first));
    EXPECT_FALSE(recorder().isEffectPlaying(second));

    // Taken just before the call, so that the comparison covers the lines of that one call.
    const std::size_t before = log.lines().size();
    audio.stopEffect("never_played.mp3");
    EXPECT_EQ(calls(AudioOp::StopEffect).size(), 1u);
    EXPECT_EQ(log.lines().size(), before) << "a name never played logs nothing";

    audio.stopEffect("popup_show.mp3");
    EXPECT_EQ(calls(AudioOp::StopEffect).size(), 1u) << "its id was cleared";
}

TEST_F(AudioHelpTest, SceneRegistryStopsByNameAndResetStopsNothing)
{
    AudioHelp audio;
    audio.playEffect("vo_pack_pizza.mp3");
    const unsigned voice = lastEffectId();
    // The scene is registered after its sound has started, and removing the scene still stops that
    // sound.
    audio.registerEffectScene("DecorateScene");
    audio.removeEffectScene("DecorateScene");
    EXPECT_FALSE(recorder().isEffectPlaying(voice));

    audio.playEffect("vo_pack_pizza.mp3");
    const unsigned again = lastEffectId();
    audio.resetEffect();
    EXPECT_TRUE(recorder().isEffectPlaying(again)) << "reset stops nothing";
    audio.removeEffectScene("DecorateScene");
    EXPECT_TRUE(recorder().isEffectPlaying(again)) << "the registry was emptied";
}

TEST_F(AudioHelpTest, FixedSounds)
{
    // Pointers to member functions let one loop call the methods by table row.
    struct Case { void (AudioHelp::*play)(); const char* path; bool loop; };
    const Case cases[] = {
        {&AudioHelp::playNextEffect, "sound/basic/next.mp3", false},
        {&AudioHelp::playPreviousEffect, "sound/basic/previous.mp3", false},
        {&AudioHelp::playStartEffect, "sound/basic/start.mp3", false},
        {&AudioHelp::playSelectedEffect, "sound/basic/select.mp3", false},
        {&AudioHelp::playHomeEffect, "sound/basic/select.mp3", false},
        {&AudioHelp::playResetEffect, "sound/basic/reset.mp3", false},
        {&AudioHelp::playDeleteEffect, "sound/basic/delete.mp3", false},
        {&AudioHelp::playAddEffect, "sound/basic/add.mp3", false},
        {&AudioHelp::playCameraEffect, "sound/basic/camera.mp3", false},
        {&AudioHelp::playDrinkEffect, "sound/basic/drink.mp3", true},
        {&AudioHelp::playPourMilkEffect, "sound/add_water.mp3", false},
        {&AudioHelp::playPourPowderEffect, "sound/add_powder.mp3", false},
        {&AudioHelp::playPourWaterEffect, "sound/add_water.mp3", false},
        {&AudioHelp::playFryEffect, "sound/fry.mp3", true},
        {&AudioHelp::playSodaMachineEffect, "sound/soda2.mp3", true},
        {&AudioHelp::playMapButtonEffect, "sound/button.mp3", false},
        {&AudioHelp::playWrongEffect, "sound/puzzle_wrong.mp3", false},
        {&AudioHelp::playRightEffect, "sound/puzzle_right.mp3", false},
        {&AudioHelp::playBabyEatEffect, "sound/baby_eat.mp3", false},
        {&AudioHelp::playAddEggEffect, "sound/add_egg.mp3", false},
        {&AudioHelp::playOKEffect, "sound/plimtoeOK.mp3", false},
        {&AudioHelp::playCutEffect, "sound/cut.mp3", false},
    };
    AudioHelp audio;
    // Reading the latest call works only if the row's method really started something. A held
    // sound whose id was left over from an earlier test would start nothing, and back() would show
    // the previous row's sound; TearDown clears those ids for this reason.
    for (const Case& c : cases) {
        (audio.*c.play)();
        const engine::AudioCall play = calls(AudioOp::PlayEffect).back();
        EXPECT_EQ(play.path, c.path);
        EXPECT_EQ(play.loop, c.loop) << c.path;
    }
    // The table has played add_water.mp3 twice, for milk and for water, yet stopping it by name
    // reaches the player with no call.
    audio.stopEffect("add_water.mp3");
    EXPECT_TRUE(calls(AudioOp::StopEffect).empty()) << "fixed sounds are not remembered by name";
}

TEST_F(AudioHelpTest, HeldFixedSoundsStartOnceUntilStopped)
{
    struct Case { void (AudioHelp::*play)(); void (AudioHelp::*stop)(); };
    // Being held does not depend on looping: the water sound plays without a loop, and a second
    // request is still ignored until its stop method is called.
    const Case cases[] = {
        {&AudioHelp::playDrinkEffect, &AudioHelp::stopDrinkEffect},
        {&AudioHelp::playFryEffect, &AudioHelp::stopFryEffect},
        {&AudioHelp::playPourWaterEffect, &AudioHelp::stopPourWaterEffect},
        {&AudioHelp::playSodaMachineEffect, &AudioHelp::stopSodaMachineEffect},
    };
    AudioHelp audio;
    for (const Case& c : cases) {
        // Clears the previous row's calls, so the counts belong to this sound: one after two
        // requests, and two once it has been stopped and requested again.
        recorder().clearCalls();
        (audio.*c.play)();
        (audio.*c.play)();
        ASSERT_EQ(calls(AudioOp::PlayEffect).size(), 1u);
        const unsigned id = lastEffectId();
        (audio.*c.stop)();
        EXPECT_FALSE(recorder().isEffectPlaying(id));
        (audio.*c.play)();
        EXPECT_EQ(calls(AudioOp::PlayEffect).size(), 2u);
        (audio.*c.stop)();
    }
}

TEST_F(AudioHelpTest, SwitchesAreStoredAndSetTheVolumes)
{
    {
        // The inner scope ends this helper before the restart, so what the next one reports comes
        // from the stored switches.
        AudioHelp audio;
        audio.switchMusic();
        EXPECT_FALSE(audio.isMusicOpen());
        EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
        audio.switchMusic();
        // Music switched back on gets 0.8, not the 0.5 set when a helper is created.
        EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.8f);
        audio.switchSound();
        EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
        // Flips both switches at once: music was on and goes off, sound was off and comes on.
        audio.switchVolume();
        EXPECT_FALSE(audio.isMusicOpen());
        EXPECT_TRUE(audio.isSoundOpen());
    }
    restart();
    AudioHelp audio;
    EXPECT_FALSE(audio.isMusicOpen());
    EXPECT_TRUE(audio.isSoundOpen());
}

TEST_F(AudioHelpTest, PauseAndResumeAll)
{
    AudioHelp audio;
    audio.playLoopEffect("stir.mp3");
    const unsigned loop = lastEffectId();
    audio.pauseLoopEffect();
    EXPECT_FALSE(recorder().isEffectPlaying(loop));
    audio.resumeLoopEffect();
    EXPECT_TRUE(recorder().isEffectPlaying(loop));
    // Pausing the effects as a whole reaches the loop effect too.
    audio.pauseEffect();
    EXPECT_FALSE(recorder().isEffectPlaying(loop));
    audio.resumeEffect();
    audio.stopAlleffect();
    EXPECT_TRUE(recorder().getActiveEffects().empty());
    // The slot still holds the id of stir.mp3, so this request is dropped although nothing is
    // sounding. stopLoopEffect is the call that frees the slot.
    audio.playLoopEffect("fry.mp3");
    EXPECT_EQ(calls(AudioOp::PlayEffect).size(), 1u) << "stopping all keeps the loop's id";
}

} // namespace
