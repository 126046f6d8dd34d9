#pragma once
#include <memory>

namespace bw {

class AudioClip;
class AudioSource;
class Object;

/// The one-shot sounds of the parts that blow up and fire, made once (the same samples on every
/// run): the deep bang of a blast and the short sharp report of a cannon.
class DestructiveSounds {
public:
    static constexpr int kSampleRate = 22050;
    /// A blast: a crack, then a rumbling noise falling away over about 0.7 s.
    static std::shared_ptr<AudioClip> Bang();
    /// A cannon shot: a hard thump with a short hiss, about 0.35 s.
    static std::shared_ptr<AudioClip> Shot();
    /// A player of `clip` on `o`, heard where `o` is, that plays when asked.
    static AudioSource* Player(Object& o, std::shared_ptr<AudioClip> clip, float volume);
};

}  // namespace bw
