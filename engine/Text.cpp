/*
 * Exposes a text's content, colour and font size as bound fields.
 */
#include "engine/Text.h"

namespace engine {

void Text::RegisterBindings(BindingBuilder<Text>& b) {
    b.Field("text", &Text::text).Field("color", &Text::color).Field("fontSize", &Text::fontSize);
}

}  // namespace engine
