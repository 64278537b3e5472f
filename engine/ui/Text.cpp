/*
 * Gives the bindings access to a label's text, colour and font size.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::RegisterBindings(BindingBuilder<Text>& b) {
    b.Field("text", &Text::text);
    b.Field("color", &Text::color);
    b.Field("fontSize", &Text::fontSize);
}

}  // namespace engine
