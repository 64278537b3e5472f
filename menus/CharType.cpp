/*
 * Each enable starts a sequence that clears the text, appends the line piece by piece and then
 * shows the okay button.
 */
#include "menus/CharType.h"

#include "engine/core/NullSafe.h"
#include "engine/ui/Text.h"

namespace menus {

void CharType::OnEnable() { StartSequence(TypeText()); }

engine::Sequence CharType::TypeText() {
    engine::SetText(textUI, "");
    size_t i = 0;
    while (i < fullText.size()) {
        // One character on screen at a time: the bytes of a UTF-8 letter go together.
        size_t n = 1;
        // Continuation bytes have the form 10xxxxxx. For "é", bytes C3 A9, the second passes the
        // test and n becomes 2.
        while (i + n < fullText.size() &&
               (static_cast<unsigned char>(fullText[i + n]) & 0xC0) == 0x80)
            ++n;
        if (auto* t = textUI.get()) t->text += fullText.substr(i, n);
        i += n;
        // The wait follows the last character too, so the button comes one delay after it.
        co_await engine::Wait(delay);
    }
    OnSentenceComplete();
}

void CharType::OnSentenceComplete() { engine::SetActive(okayButton, true); }

void CharType::RegisterBindings(engine::BindingBuilder<CharType>& b) {
    b.Op("OnSentenceComplete", &CharType::OnSentenceComplete)
        .Field("textUI", &CharType::textUI)
        .Field("fullText", &CharType::fullText)
        .Field("delay", &CharType::delay)
        .Field("okayButton", &CharType::okayButton);
}

}  // namespace menus
