// Clips from WAV bytes (good and damaged), the silent mixer's record of plays, the mix itself,
// and the SDL device on its dummy driver.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HeadlessRunner.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Builds a clip in which each sample has the same value, so the levels the tests expect are plain
// products and sums. The rate of 22050 matches the one the tests pass to Mix, so at pitch 1 one
// output frame uses one clip frame.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, int channels = 1,
                                std::int16_t value = 8000) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 22050;
    c->channels = channels;
    // The frame count is cut to a whole number before it is multiplied by the channels, so no
    // frame is left half filled: 0.01 s in stereo is 220 frames, or 440 samples.
    c->samples.assign(static_cast<std::size_t>(seconds * 22050) * channels, value);
    return c;
}

class AudioTest : public testing_support::TestWorld {
protected:
    // The mixer's volumes and mute are static and outlast a test, so they are put back both before
    // and after each one.
    static void Reset() {
        AudioMixer::SetMasterVolume(1.0f);
        for (SoundKind k : {SoundKind::Effects, SoundKind::Crowd, SoundKind::Music})
            AudioMixer::SetKindVolume(k, 1.0f);
        AudioMixer::SetMuted(false);
    }
    // The level a person hears of what plays now: one mix of the device's thread.
    static float Level() {
        // The device is marked active just for this one Mix, then off again so the mixer is silent
        // as before. Each call moves the playing voices on by 64 frames, so clips measured this
        // way must be long enough for all the calls of a test.
        AudioMixer::SetDeviceActive(true);
        std::vector<float> out(2 * 64);
        AudioMixer::Mix(out.data(), 64, 2, 22050);
        AudioMixer::SetDeviceActive(false);
        return AudioMixer::outputLevel();
    }
    void SetUp() override {
        TestWorld::SetUp();
        // Left-over voices and records go first, because tests count voices and read played() by
        // index from 0.
        AudioMixer::StopAll();
        AudioMixer::ClearRecords();
        Reset();
    }
    void TearDown() override {
        Reset();
        AudioMixer::StopAll();
        // Clips loaded by name are cached, and a later test may put another file under the same
        // name.
        AudioClip::ClearCache();
        TestWorld::TearDown();
    }
};
}  // namespace

TEST(WavTest, RoundTripsAndRejectsDamagedFilesWithALogLine) {
    auto tone = Tone("t", 0.01f, 2);
    // A negative value in the second channel of the first frame shows a lost sign or swapped
    // channels, which a constant tone would hide.
    tone->samples[1] = -123;
    std::string good = tone->ToWav();
    auto back = AudioClip::ParseWav(good, "good");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, tone->samples);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->sampleRate, 22050);

    // Overwrites bytes in a copy without changing its length. The offsets below count on ToWav
    // writing the plain 44-byte header: 16 is the size of the format chunk, 20 the encoding, 22
    // the channels, 24 the rate and 34 the bits per sample.
    auto patched = [&](std::size_t at, std::string bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The patched numbers are little-endian and contain zero bytes, hence the explicit string
    // lengths. The oversized format chunk claims 0x7fffffff bytes, and cutting at 44 - 8 = 36
    // removes the data chunk's own header.
    const Case bad[] = {
        {"empty", ""},
        {"header only", good.substr(0, 11)},
        {"not RIFF", patched(0, "RIFX")},
        {"compressed", patched(20, std::string("\x02\x00", 2))},
        {"8-bit", patched(34, std::string("\x08\x00", 2))},
        {"three channels", patched(22, std::string("\x03\x00", 2))},
        {"format chunk past the end", patched(16, std::string("\xff\xff\xff\x7f", 4))},
        {"no data chunk", good.substr(0, 44 - 8)},
        {"absurd rate", patched(24, std::string("\x01\x00\x00\x00", 4))},
    };
    for (const Case& c : bad) {
        // A new capture for each case, so a line logged for an earlier one cannot satisfy the
        // check. The case's text is passed as the clip's name, and the log must mention it.
        LogCapture log;
        EXPECT_FALSE(AudioClip::ParseWav(c.bytes, c.what)) << c.what;
        EXPECT_TRUE(log.Contains(c.what)) << c.what;
    }
    // Sample data cut short plays what is there, whole frames only.
    LogCapture log;
    // A 16-bit stereo frame is 4 bytes. Of 880 data bytes 877 remain, which hold 219 whole frames,
    // so one frame or two samples are lost.
    auto cut = AudioClip::ParseWav(good.substr(0, good.size() - 3), "cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->samples.size(), tone->samples.size() - 2);
    EXPECT_TRUE(log.Contains("cut short"));
}

TEST_F(AudioTest, ClipsLoadByResourceNameAndAMissingOneIsNothing) {
    auto root = dataDir() / "assets";
    std::filesystem::create_directories(root / "Sounds");
    ASSERT_TRUE(Tone("x", 0.1f)->SaveWav(root / "Sounds" / "stroke.wav"));
    std::ofstream(root / "Sounds" / "broken.wav") << "RIFF....WAVEjunk";
    Paths::OverrideDataRoots({root});
    auto clip = AudioClip::Load("Sounds/stroke");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Sounds/stroke");
    EXPECT_NEAR(clip->length(), 0.1f, 1e-3f);
    // The same pointer, not just equal samples: the second load comes from the cache.
    EXPECT_EQ(AudioClip::Load("Sounds/stroke"), clip);
    EXPECT_FALSE(AudioClip::Load("Sounds/broken"));
    EXPECT_FALSE(AudioClip::Load("Sounds/none"));
    EXPECT_FALSE(AudioClip::Load("../outside"));
}

TEST_F(AudioTest, SilentMixerRecordsPlaysAndRunsVoicesForTheirLength) {
    auto* ball = GameObject::Create("Ball")->AddComponent<AudioSource>();
    auto* crowd = GameObject::Create("Crowd")->AddComponent<AudioSource>();
    auto stroke = Tone("Sounds/stroke", 0.2f);
    crowd->clip = Tone("Sounds/crowd-loop", 0.5f);
    crowd->SetLoop(true);
    crowd->SetVolume(0.5f);
    crowd->Play();
    // Six frames bring the game clock to 0.1 s, the time the stroke's record must carry.
    HeadlessRunner::RunFrames(6);
    ball->SetPitch(1.25f);
    ball->SetVolume(0.8f);
    ball->PlayOneShot(stroke, 0.5f);
    ASSERT_EQ(AudioMixer::played().size(), 2u);
    const PlayRecord& r = AudioMixer::played()[1];
    EXPECT_EQ(r.clip, "Sounds/stroke");
    // The record holds the source's volume times the one-shot's own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(r.volume, 0.4f);
    EXPECT_FLOAT_EQ(r.pitch, 1.25f);
    EXPECT_FALSE(r.loop);
    EXPECT_NEAR(r.time, 0.1, 1e-6);
    EXPECT_TRUE(AudioMixer::played()[0].loop);
    EXPECT_EQ(AudioMixer::voiceCount(), 2);

    HeadlessRunner::RunFrames(12);  // 0.2 s at pitch 1.25 lasts 0.16 s
    EXPECT_EQ(AudioMixer::voiceCount(), 1);
    // Two seconds, four times the length of the 0.5 s loop.
    HeadlessRunner::RunFrames(120);
    EXPECT_TRUE(crowd->isPlaying());  // loops never end by themselves
    crowd->Stop();
    EXPECT_FALSE(crowd->isPlaying());

    crowd->Play();
    ball->PlayOneShot(stroke);
    GameObject::Destroy(&crowd->gameObject());
    GameObject::Destroy(&ball->gameObject());
    // Destruction is given one frame to reach the mixer. The two source pointers must not be used
    // after this.
    HeadlessRunner::RunFrames(1);
    EXPECT_EQ(AudioMixer::voiceCount(), 0);  // sounds stop with their source
    // Plays are counted by clip name from the records, which outlive both the voices and the
    // sources.
    EXPECT_EQ(AudioMixer::PlayCount("Sounds/stroke"), 2);
}

TEST_F(AudioTest, MixSumsVoicesUnderTheMasterVolumeAndPitchResamples) {
    auto clip = Tone("c", 0.01f, 1, 16384);  // 220 frames of a half-scale constant
    AudioMixer::SetDeviceActive(true);
    AudioMixer::SetMasterVolume(0.5f);
    // Full scale is 32768, so the clip is at 0.5. The voices add up to 1.0 + 0.5 = 1.5 and the
    // master halves that: 0.5 * 1.5 * 0.5 = 0.375 in both channels, though the clip is mono.
    VoiceId a = AudioMixer::Play(clip, 1.0f, 1.0f, false);
    VoiceId b = AudioMixer::Play(clip, 0.5f, 2.0f, false);
    std::vector<float> out(2 * 100);
    AudioMixer::Mix(out.data(), 100, 2, 22050);
    EXPECT_NEAR(out[0], 0.5f * 0.5f * 1.5f, 1e-4f);
    EXPECT_NEAR(out[1], out[0], 1e-6f);
    AudioMixer::Mix(out.data(), 100, 2, 22050);  // frames 100..199: the faster voice ran out at 110
    EXPECT_FALSE(AudioMixer::IsPlaying(b));
    EXPECT_TRUE(AudioMixer::IsPlaying(a));
    // Only the first voice is left: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(out[2 * 50], 0.25f, 1e-4f);
    AudioMixer::Mix(out.data(), 100, 2, 22050);
    EXPECT_FALSE(AudioMixer::IsPlaying(a));
    // The third buffer starts at frame 200 and the voice ends at 220, so index 30 is past its end.
    // The buffer held 0.25 there before, so Mix must also clear what it does not fill.
    EXPECT_NEAR(out[2 * 30], 0.0f, 1e-6f);
    AudioMixer::SetDeviceActive(false);
}

TEST_F(AudioTest, TheDummyDeviceOpensPullsTheMixAndCloses) {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(AudioDevice::Open(), "");
    EXPECT_TRUE(AudioDevice::isOpen());
    EXPECT_TRUE(AudioMixer::deviceActive());
    VoiceId v = AudioMixer::Play(Tone("short", 0.02f), 1.0f, 1.0f, false);
    bool finished = false;
    // The device's own thread pulls the mix in real time, so the test polls: up to 200 waits of 10
    // ms for a clip of 20 ms, leaving as soon as the voice ends.
    for (int i = 0; i < 200 && !finished; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        finished = !AudioMixer::IsPlaying(v);
    }
    EXPECT_TRUE(finished);
    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_FALSE(AudioMixer::deviceActive());
}

TEST_F(AudioTest, EachKindPlaysUnderItsOwnVolumeAndTheMuteSilencesEverything) {
    // A stroke and the crowd, each a quarter of full scale, through sources of their kinds.
    auto* shots = GameObject::Create("Shots")->AddComponent<AudioSource>();
    auto* crowd = GameObject::Create("Crowd")->AddComponent<AudioSource>();
    // The other source keeps the default kind, which the assertion below confirms is Effects.
    crowd->kind = SoundKind::Crowd;
    crowd->clip = Tone("crowd", 1.0f, 1, 8192);
    crowd->SetLoop(true);
    crowd->Play();
    shots->PlayOneShot(Tone("stroke", 1.0f, 1, 8192));
    ASSERT_EQ(AudioMixer::played().back().kind, SoundKind::Effects);

    struct Case {
        const char* what;
        float master, effects, crowd;
        bool muted;
        float level;
    };
    // Each row sets all four controls, so none depends on the row before. With effects at half the
    // sum is 0.25 * 0.5 + 0.25 = 0.375. The six measurements use 384 of the stroke's 22050 frames,
    // so it cannot run out meanwhile.
    const Case cases[] = {
        {"both at full volume", 1.0f, 1.0f, 1.0f, false, 0.5f},
        {"effects at half", 1.0f, 0.5f, 1.0f, false, 0.375f},
        {"the crowd silent", 1.0f, 1.0f, 0.0f, false, 0.25f},
        {"the master at half", 0.5f, 1.0f, 1.0f, false, 0.25f},
        {"muted", 1.0f, 1.0f, 1.0f, true, 0.0f},
        {"the mute lifted", 1.0f, 1.0f, 1.0f, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMixer::SetMasterVolume(c.master);
        AudioMixer::SetKindVolume(SoundKind::Effects, c.effects);
        AudioMixer::SetKindVolume(SoundKind::Crowd, c.crowd);
        AudioMixer::SetMuted(c.muted);
        EXPECT_NEAR(Level(), c.level, 1e-3f);
    }
    // A silent kind keeps playing: its voices are there when the volume comes back.
    EXPECT_EQ(AudioMixer::voiceCount(), 2);
}

TEST_F(AudioTest, TheSoundSettingsAreStoredAppliedAtOnceAndBackAfterARestart) {
    auto* shots = GameObject::Create("Shots")->AddComponent<AudioSource>();
    shots->clip = Tone("stroke", 1.0f, 1, 16384);
    shots->SetLoop(true);
    shots->Play();
    const float full = Level();
    ASSERT_NEAR(full, 0.5f, 1e-3f);

    AudioSettings::SetVolume(SoundKind::Effects, 0.3f);
    EXPECT_NEAR(Level(), 0.15f, 1e-3f) << "applied at once";
    AudioSettings::SetVolume(SoundKind::Crowd, 0.66f);  // kept to the screen's steps of a tenth
    AudioSettings::SetMuted(true);
    EXPECT_EQ(Level(), 0.0f);

    Restart();
    // Puts the mixer at full volume and unmuted, so the values checked below can only come from
    // Apply reading the stored settings.
    Reset();  // a new run's mixer
    AudioSettings::Apply();
    EXPECT_NEAR(AudioMixer::kindVolume(SoundKind::Effects), 0.3f, 1e-6f);
    EXPECT_NEAR(AudioMixer::kindVolume(SoundKind::Crowd), 0.7f, 1e-6f);
    EXPECT_TRUE(AudioMixer::muted());
    EXPECT_NEAR(AudioMixer::masterVolume(), AudioSettings::kDefaultVolume, 1e-6f);

    // A stored volume is outside input: out of range or not a number, it is the default again.
    Preferences::SetFloat(AudioSettings::PreferenceFor(SoundKind::Effects), 7.0f);
    Preferences::SetString(AudioSettings::PreferenceFor(SoundKind::Crowd), "loud");
    // Captures only the second Apply, which must log one line for each of the two bad values.
    LogCapture log;
    AudioSettings::Apply();
    EXPECT_EQ(AudioMixer::kindVolume(SoundKind::Effects), AudioSettings::kDefaultVolume);
    EXPECT_EQ(AudioMixer::kindVolume(SoundKind::Crowd), AudioSettings::kDefaultVolume);
    EXPECT_EQ(log.Count("is not a volume from 0 to 1"), 2);
}
