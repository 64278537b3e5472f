#include "engine/audio/Subtitles.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The voice line a world heard last: who says it, and which start on that source it was, so
// the line ends when the speaker falls silent or goes on to say something else.
class LastLine : public EngineSystem {
  public:
    static LastLine& Of(World& world) {
        if (auto* l = world.GetSystem<LastLine>()) return *l;
        return world.AddSystem<LastLine>();
    }
    Ref<AudioSource> source;
    int start = 0;
    std::string words;

    const std::string* Spoken() const {
        const AudioSource* s = source.get();
        if (!s || !s->isPlaying() || s->playCount() != start) return nullptr;
        return &words;
    }
};

}  // namespace

void Subtitles::Heard(AudioSource& source, const AudioClip& clip) {
    LastLine& line = LastLine::Of(source.world());
    line.source = RefOf(source);
    line.start = source.playCount();
    line.words = clip.speech().words;
}

void Subtitles::LateUpdate() {
    auto* text = gameObject().GetComponent<Text>();
    if (!text) return;
    static const std::string kSilence;
    const std::string* spoken = LastLine::Of(world()).Spoken();
    const std::string& now = spoken ? *spoken : kSilence;
    if (text->text != now) text->text = now;
    if (auto* plate = gameObject().GetComponent<Image>(); plate && plate->enabled() == now.empty())
        plate->SetEnabled(!now.empty());
}

void Subtitles::RegisterBindings(BindingBuilder<Subtitles>&) {}

}  // namespace engine
