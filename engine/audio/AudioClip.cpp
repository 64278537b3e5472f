/*
 * Builds sound descriptions, raising a negative length to 0, so a clip given -2 seconds is over
 * the moment it starts.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, Speech speech)
    : name_(std::move(name)), length_(std::max(0.0f, lengthSeconds)), speech_(std::move(speech)) {}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, float lengthSeconds,
                                                 Speech speech) {
    return std::make_shared<const AudioClip>(std::move(name), lengthSeconds, std::move(speech));
}

}  // namespace engine
