/*
 * Builds shared, read-only clips and raises a negative length to zero, so elapsed-time checks need
 * no special case.
 */
#include "engine/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : name_(std::move(name)), length_(std::max(0.0f, lengthSeconds)) {}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, float lengthSeconds) {
    return std::make_shared<const AudioClip>(std::move(name), lengthSeconds);
}

}  // namespace engine
