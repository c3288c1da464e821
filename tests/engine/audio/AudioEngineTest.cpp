/*
 * Checks the audio engine through a backend that records calls, so no sound has to be heard. Each
 * test gets a fresh engine over a temporary file root, makes calls on the engine and then reads
 * the recorder. The recorder offers two views: a log of calls in order, each with its path, id,
 * volume and flags, and the current state of active effects and music. Both views matter, since a
 * call can be logged and still change nothing, as with a missing file or an unknown id. Volumes
 * persist in the engine, so those set earlier show up in later plays.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"

using engine::AudioCall;
using engine::AudioEngine;
using engine::AudioOp;
using engine::FileUtils;
using engine::RecordingAudioBackend;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a temporary folder there is no file root, so the test stops here.
        ASSERT_FALSE(dir.path().empty());
        dir.write("sound/click.mp3", "silence");
        dir.write("sound/loop.mp3", "silence");
        dir.write("sound/music.mp3", "silence");
        // Both singletons are dropped before use, so file settings, effect ids and volumes from an
        // earlier test cannot leak into this one.
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
        AudioEngine::destroyInstance();
        audio = AudioEngine::getInstance();
        // This pointer belongs to the engine's backend and goes stale once the engine is destroyed
        // or gets another backend.
        recorder = audio->getRecorder();
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override
    {
        AudioEngine::destroyInstance();
        FileUtils::destroyInstance();
    }

    TempDir dir;
    AudioEngine* audio = nullptr;
    RecordingAudioBackend* recorder = nullptr;
};

TEST_F(AudioEngineTest, EffectIdsStartAtOneAndIncrease)
{
    EXPECT_EQ(audio->playEffect("sound/click.mp3"), 1u);
    EXPECT_EQ(audio->playEffect("sound/click.mp3"), 2u);
    EXPECT_EQ(audio->playEffect("sound/loop.mp3", true), 3u);
    AudioEngine::destroyInstance();
    // The audio member is stale after the destroy, so the call has to go through getInstance.
    EXPECT_EQ(AudioEngine::getInstance()->playEffect("sound/click.mp3"), 1u); // a new instance starts again
}

TEST_F(AudioEngineTest, EffectCallsAreRecordedWithWhatSounds)
{
    // The volume is set before the plays because each play records the effects volume in force at
    // that moment.
    audio->setEffectsVolume(0.5f);
    unsigned once = audio->playEffect("sound/click.mp3");
    // The arguments after the path are loop, pitch, pan and gain. Pan -3 is limited to -1 and gain
    // 2 to 1, while pitch 1.5 passes unchanged.
    unsigned loop = audio->playEffect("sound/loop.mp3", true, 1.5f, -3.0f, 2.0f);

    std::vector<AudioCall> plays = recorder->getCalls(AudioOp::PlayEffect);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, "sound/click.mp3");
    EXPECT_EQ(plays[0].id, once);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(plays[0].found);
    EXPECT_EQ(plays[0].volume, 0.5f);
    EXPECT_EQ(plays[1].id, loop);
    EXPECT_TRUE(plays[1].loop);
    EXPECT_EQ(plays[1].pitch, 1.5f);
    EXPECT_EQ(plays[1].pan, -1.0f); // clamped
    EXPECT_EQ(plays[1].gain, 1.0f); // clamped
    ASSERT_NE(recorder->findEffect(loop), nullptr);
    EXPECT_TRUE(recorder->findEffect(loop)->params.loop);

    audio->pauseEffect(loop);
    // A paused effect stays in the active list but does not count as playing. Stopping, further
    // down, takes it out of the list.
    EXPECT_FALSE(recorder->isEffectPlaying(loop));
    EXPECT_TRUE(recorder->isEffectPlaying(once));
    audio->resumeEffect(loop);
    EXPECT_TRUE(recorder->isEffectPlaying(loop));
    audio->stopEffect(once);
    EXPECT_EQ(recorder->findEffect(once), nullptr);
    audio->stopEffect(0);  // nothing has id 0
    audio->stopEffect(99); // nor 99
    // Stopping ids 0 and 99 changed nothing, so only the loop is left. The two calls are still
    // logged, which gives three StopEffect entries in the table below.
    ASSERT_EQ(recorder->getActiveEffects().size(), 1u);
    EXPECT_EQ(recorder->getActiveEffects()[0].id, loop);

    audio->pauseAllEffects();
    EXPECT_FALSE(recorder->isEffectPlaying(loop));
    audio->resumeAllEffects();
    EXPECT_TRUE(recorder->isEffectPlaying(loop));
    audio->stopAllEffects();
    EXPECT_TRUE(recorder->getActiveEffects().empty());

    audio->preloadEffect("sound/click.mp3");
    audio->unloadEffect("sound/click.mp3");
    // The log must hold just these 13 calls in this order. Queries such as findEffect and
    // isEffectPlaying leave no entry.
    const AudioOp expected[] = {AudioOp::SetEffectsVolume, AudioOp::PlayEffect,      AudioOp::PlayEffect,
                                AudioOp::PauseEffect,      AudioOp::ResumeEffect,    AudioOp::StopEffect,
                                AudioOp::StopEffect,       AudioOp::StopEffect,      AudioOp::PauseAllEffects,
                                AudioOp::ResumeAllEffects, AudioOp::StopAllEffects,  AudioOp::PreloadEffect,
                                AudioOp::UnloadEffect};
    // Stops the test on a wrong length, before the loop and the fixed indices below read past the
    // end.
    ASSERT_EQ(recorder->getCalls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(recorder->getCalls()[i].op, expected[i]) << i << " " << engine::audioOpName(recorder->getCalls()[i].op);
    }
    // Index 5 is the stop of the click and index 6 the stop with id 0.
    EXPECT_EQ(recorder->getCalls()[5].id, once);
    EXPECT_EQ(recorder->getCalls()[5].path, "sound/click.mp3") << "a stop names the sound it stopped";
    EXPECT_EQ(recorder->getCalls()[6].id, 0u);
    EXPECT_EQ(recorder->getCalls()[6].path, "") << "nothing sounded with that id";
    EXPECT_STREQ(engine::audioOpName(AudioOp::PlayEffect), "playEffect");
}

TEST_F(AudioEngineTest, MissingFilePlaysNothingButGetsAnId)
{
    LogCapture log;
    unsigned first = audio->playEffect("sound/none.mp3");
    unsigned second = audio->playEffect("sound/none.mp3", true);
    EXPECT_EQ(first, 1u);
    // A failed play uses up an id all the same, so callers get distinct nonzero ids whether or not
    // the file exists.
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(recorder->findEffect(first), nullptr);
    EXPECT_TRUE(recorder->getActiveEffects().empty());
    ASSERT_EQ(recorder->getCalls(AudioOp::PlayEffect).size(), 2u);
    // The backend still hears of the play, with found set to false, but adds no active effect.
    EXPECT_FALSE(recorder->getCalls(AudioOp::PlayEffect)[0].found);
    EXPECT_EQ(log.count("sound/none.mp3"), 1); // once per path

    audio->playBackgroundMusic("sound/no-music.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The play and the rewind both came to nothing, yet the missing path was logged once.
    EXPECT_EQ(log.count("sound/no-music.mp3"), 1);
    audio->stopEffect(first); // harmless
}

TEST_F(AudioEngineTest, BackgroundMusic)
{
    audio->preloadBackgroundMusic("sound/music.mp3");
    // Preloading alone starts nothing.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("sound/music.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->getMusicPath(), "sound/music.mp3");
    EXPECT_TRUE(recorder->isMusicLooping());

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Paused and stopped music both report as not playing, so the paused state is checked
    // separately.
    EXPECT_TRUE(recorder->isMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic(); // a stopped music stays stopped
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic(); // but starts again from the top
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Passing true also lets go of the music's data and path. The plain stop above kept the path,
    // which is why the rewind could start it again.
    audio->stopBackgroundMusic(true);
    EXPECT_EQ(recorder->getMusicPath(), "");
    audio->rewindBackgroundMusic(); // nothing left to play
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    std::vector<AudioCall> stops = recorder->getCalls(AudioOp::StopMusic);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_FALSE(stops[0].releaseData);
    EXPECT_TRUE(stops[1].releaseData);
    EXPECT_EQ(recorder->getCalls(AudioOp::PlayMusic).at(0).path, "sound/music.mp3");
    EXPECT_TRUE(recorder->getCalls(AudioOp::PlayMusic).at(0).loop);
}

TEST_F(AudioEngineTest, VolumesClampAndReachTheBackend)
{
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
    struct Case { float set, expected; };
    // Values are limited to 0 to 1. NaN needs its own row because it compares false with both
    // limits and would slip through a plain clamp, so it must come out as 0.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{1.5f, 1.0f}, Case{-0.25f, 0.0f}, Case{NAN, 0.0f}}) {
        audio->setBackgroundMusicVolume(c.set);
        audio->setEffectsVolume(c.set);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.expected);
        EXPECT_EQ(audio->getEffectsVolume(), c.expected);
        // The effects volume is set second, so the last logged call is that one, and it must carry
        // the limited value rather than the one passed in.
        EXPECT_EQ(recorder->getCalls().back().volume, c.expected);
    }
    audio->playBackgroundMusic("sound/music.mp3");
    audio->playEffect("sound/click.mp3");
    // The last row of the table was NaN, so both volumes are 0 when these sounds start.
    EXPECT_EQ(recorder->getCalls(AudioOp::PlayMusic).back().volume, 0.0f);
    EXPECT_EQ(recorder->getCalls(AudioOp::PlayEffect).back().volume, 0.0f); // silent, yet started
    EXPECT_EQ(recorder->getActiveEffects().size(), 1u);
}

TEST_F(AudioEngineTest, AnotherBackendGetsTheCurrentVolumes)
{
    audio->setEffectsVolume(0.25f);
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The raw pointer is taken before the move, since the engine owns the backend afterwards.
    RecordingAudioBackend* fresh = backend.get();
    audio->setBackend(std::move(backend));
    EXPECT_EQ(audio->getRecorder(), fresh);
    // Attaching a backend sends it both volumes at once: the 0.25 set above and the music volume
    // still at its default of 1.
    ASSERT_EQ(fresh->getCalls().size(), 2u);
    EXPECT_EQ(fresh->getCalls(AudioOp::SetEffectsVolume).at(0).volume, 0.25f);
    EXPECT_EQ(fresh->getCalls(AudioOp::SetMusicVolume).at(0).volume, 1.0f);
    audio->setBackend(nullptr);
    // A null backend does not leave the engine without one, as a recorder is available again. The
    // fresh pointer must not be used from here on.
    EXPECT_NE(audio->getRecorder(), nullptr);
}

} // namespace
