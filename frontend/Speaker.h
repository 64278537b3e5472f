// The clients' voices: speaks a voice line's words with espeak-ng in the line's voice and at
// its pitch, fitted into the length of the clip, so the game's timing is the same whether a
// line is spoken or babbled. Each line is made once and kept as a WAV in the cache folder, named
// by what makes it sound as it does (words, voice, pitch, length); later runs read it back.
// The synthesiser runs as a child process given its arguments one by one, never through a
// shell, and is only started off the game's thread (the sound maker's own threads).
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "frontend/ClipSynth.h"

namespace frontend {

class Speaker {
  public:
    // $XDG_CACHE_HOME/checkpoint, else ~/.cache/checkpoint; empty when neither can be told.
    static std::filesystem::path DefaultCacheFolder();

    // Looks for `program` (a path, or a name searched on PATH) once, here. Without it, says so
    // in one log line and speaks nothing: the caller falls back to babble.
    explicit Speaker(std::string program = "espeak-ng",
                     std::filesystem::path cacheFolder = DefaultCacheFolder());

    bool available() const { return !program_.empty(); }

    // The line, at most `seconds` long and loud enough to hear over the room. Nothing when the
    // synthesiser fails; the first failure is kept for TakeProblem. Any thread may call it.
    std::optional<Samples> Speak(const engine::Speech& speech, float seconds) const;

    // Times the synthesiser has run (a kept line is not made again).
    int made() const { return made_.load(); }
    // The first thing that went wrong while speaking, once; so the game's thread can log it.
    std::optional<std::string> TakeProblem() const;

  private:
    bool Run(const engine::Speech& speech, int wordsPerMinute, const std::filesystem::path& wav,
             std::string& why) const;
    void Problem(const std::string& why) const;

    std::string program_;  // the synthesiser found; empty without one
    std::filesystem::path cacheFolder_;
    mutable std::atomic<int> made_{0};
    mutable std::mutex problemLock_;
    mutable std::optional<std::string> problem_;  // guarded by problemLock_
    mutable bool problemTold_ = false;            // guarded by problemLock_
};

}  // namespace frontend
