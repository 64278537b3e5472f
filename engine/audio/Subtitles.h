// The line being said, in writing: a caption that shows the words of the voice line started
// last for as long as its speaker is saying it, and nothing otherwise. It sits on a text, whose
// picture (a plate behind the words), if it has one, shows only while a line is said; the audio
// sources tell it what they start saying.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSource;

class Subtitles : public Component {
    CHECKPOINT_COMPONENT(Subtitles)
  public:
    // `source` has begun to say `clip` (a clip with words).
    static void Heard(AudioSource& source, const AudioClip& clip);

    void LateUpdate() override;
    static void RegisterBindings(BindingBuilder<Subtitles>& b);
};

}  // namespace engine
