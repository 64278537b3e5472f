/*
 * Splits a rule's label into a verb and a phrase, rewriting both texts only when the label's text
 * differs from the one last shown.
 */
#include "gameplay/RuleLine.h"

#include "engine/ui/Text.h"

namespace gameplay {

void RuleLine::LateUpdate() {
    engine::Text* source = label.get();
    // written_ lets the first write through even when the label happens to equal the still
    // untouched shown_.
    if (!source || (written_ && source->text == shown_)) return;
    shown_ = source->text;
    written_ = true;
    const auto it = phrases.find(shown_);
    const Words w = it != phrases.end() ? it->second : Words{true, shown_};
    if (engine::Text* v = verb.get()) {
        v->text = w.must ? "MUST" : "MUST NOT";
        v->color = w.must ? mustColour : mustNotColour;
    }
    if (engine::Text* t = words.get()) t->text = w.what;
}

void RuleLine::RegisterBindings(engine::BindingBuilder<RuleLine>& b) {
    b.Field("label", &RuleLine::label)
        .Required()
        .Field("verb", &RuleLine::verb)
        .Field("words", &RuleLine::words);
}

}  // namespace gameplay
