// Sound players work the same with or without a sound device; sound files decode safely.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ImpactSounds.h"
#include "engine/audio/Wav.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

std::shared_ptr<AudioClip> Tone(float seconds, int rate = 8000) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>((i % 40) * 500 - 10000);
    return AudioClip::FromSamples("tone", std::move(s), rate);
}

void RunSeconds(Scene& scene, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) scene.Frame(1.f / 60.f);
}

TEST(AudioSilent, PlayersKeepTimeWithoutADevice) {
    AudioDevice::SetEnabled(false);
    test::LogCapture log;
    Scene scene;
    auto* src = scene.CreateObject("speaker")->AddComponent<AudioSource>();
    EXPECT_FALSE(src->isPlaying());
    src->Play();  // no clip: nothing to play, no error
    EXPECT_FALSE(src->isPlaying());

    src->clip = Tone(0.5f);
    EXPECT_FLOAT_EQ(src->clipLength(), 0.5f);
    src->pitch = 2;  // twice as fast: over in 0.25 s
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    RunSeconds(scene, 0.2f);
    EXPECT_TRUE(src->isPlaying());
    RunSeconds(scene, 0.1f);
    EXPECT_FALSE(src->isPlaying());

    src->pitch = 0;  // not a valid pitch: plays at the lowest one instead of dividing by zero
    src->Play();
    RunSeconds(scene, 1);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->pitch = 1;
    src->Play();
    RunSeconds(scene, 2);
    EXPECT_TRUE(src->isPlaying());
    src->SetEnabled(false);  // a disabled player falls quiet
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(log.lines.empty());
    AudioDevice::SetEnabled(true);
}

TEST(AudioDevice, PlaysThroughWhateverDeviceThereIs) {
    // CI runs OpenAL's null driver; a machine with no device at all falls back to silence.
    AudioDevice::SetEnabled(true);
    Scene scene;
    auto* src = scene.CreateObject("speaker")->AddComponent<AudioSource>();
    src->clip = ImpactSounds::Get(0);
    src->spatial = true;
    src->volume = 3;  // clamped, not an error
    src->Play();
    EXPECT_TRUE(src->isPlaying()) << AudioDevice::deviceName();
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    // Closing the device under a playing source leaves it silent, not broken.
    AudioDevice::SetEnabled(false);
    EXPECT_TRUE(src->isPlaying());
    AudioDevice::SetEnabled(true);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    scene.Destroy(src->object());
    scene.RemoveDestroyed();
}

TEST(Wav, RoundTripKeepsSamplesRateAndChannels) {
    std::vector<int16_t> s{0, 1, -1, 32767, -32768, 1234};
    auto clip = AudioClip::FromSamples("s", s, 44100, 2);
    ASSERT_TRUE(clip);
    auto back = Wav::Decode(Wav::Encode(*clip), "s");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples(), s);
    EXPECT_EQ(back->sampleRate(), 44100);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frames(), 3);
}

TEST(Wav, BadFilesAreNoSoundWithOneLogLine) {
    auto good = Wav::Encode(*Tone(0.01f));
    auto with = [&](auto change) {
        auto b = good;
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not riff", with([](auto& b) { b[0] = 'X'; })},
        {"cut in the format chunk", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"compressed", with([](auto& b) { b[20] = 2; })},
        {"24-bit", with([](auto& b) { b[34] = 24; })},
        {"no channels", with([](auto& b) { b[22] = 0; })},
        {"six channels", with([](auto& b) { b[22] = 6; })},
        {"no data chunk", std::vector<uint8_t>(good.begin(), good.begin() + 36)},
        {"huge chunk size", with([](auto& b) { b[16] = b[17] = b[18] = b[19] = 0xff; })},
    };
    for (auto& c : cases) {
        test::LogCapture log;
        EXPECT_EQ(Wav::Decode(c.bytes, c.what), nullptr) << c.what;
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
    }
}

TEST(Wav, TruncatedDataKeepsTheWholeSamplesAndEightBitIsWidened) {
    auto good = Wav::Encode(*Tone(0.01f));
    std::vector<uint8_t> cut(good.begin(), good.end() - 11);
    auto clip = Wav::Decode(cut, "cut");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 80 - 6);  // 11 bytes: five whole samples and half of one

    std::vector<uint8_t> eight = good;
    eight[34] = 8;  // bits per sample
    eight[32] = 1;  // block align
    eight.resize(44 + 3);
    eight[40] = 3;
    eight[41] = eight[42] = eight[43] = 0;  // data size
    eight[44] = 0;
    eight[45] = 128;
    eight[46] = 255;
    auto e = Wav::Decode(eight, "eight");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->samples(), (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(ImpactSounds, ShortAudibleAndTheSameEveryTime) {
    for (int n = 0; n < ImpactSounds::kVariants; ++n) {
        auto a = ImpactSounds::Generate(n), b = ImpactSounds::Generate(n);
        EXPECT_EQ(a->samples(), b->samples());
        EXPECT_GT(a->length(), 0.05f);
        EXPECT_LT(a->length(), 0.5f);
        int peak = 0;
        for (int16_t s : a->samples()) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000) << n;
        // It dies away: the last tenth is far quieter than the peak.
        int tail = 0;
        for (size_t i = a->samples().size() * 9 / 10; i < a->samples().size(); ++i)
            tail = std::max(tail, std::abs(int(a->samples()[i])));
        EXPECT_LT(tail, peak / 4) << n;
    }
    EXPECT_NE(ImpactSounds::Generate(0)->samples(), ImpactSounds::Generate(1)->samples());
    EXPECT_EQ(ImpactSounds::Get(ImpactSounds::kVariants + 1), ImpactSounds::Get(1));
}

}  // namespace
}  // namespace bw
