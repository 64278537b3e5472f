// Sound on disk as 16-bit PCM WAV: what the speech synthesiser writes, what the speech cache
// keeps, and how a mix is written out to be listened to and measured.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "frontend/ClipSynth.h"

namespace frontend {

// The mono samples of a WAV file at ClipSynth::kSampleRate (other rates are converted, several
// channels mixed down). Nothing, with the reason in `why`, when the file cannot be read or is
// not a PCM WAV.
std::optional<Samples> ReadWav(const std::filesystem::path& file, std::string& why);

// Rounds `samples` to the steps a 16-bit WAV keeps, so a sound made now is the same as the one
// read back from its file later.
void RoundToWavSteps(Samples& samples);

// Writes `samples` (mono, at ClipSynth::kSampleRate) in full or not at all: into a file beside
// `file` that takes its name only once it is complete. False, with the reason, when the disk
// refuses.
bool WriteWav(const std::filesystem::path& file, const Samples& samples, std::string& why);

}  // namespace frontend
