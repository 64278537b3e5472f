// What draws a scene object: its list of materials by slot. The game recolours clients'
// skin, eyes and tattoos and the items they wear by replacing one slot with a material from
// a palette. Mesh renderers and skinned meshes both carry a list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/render/MeshShape.h"

namespace engine {

class Renderer : public Component {
  public:
    std::vector<std::string> materials;  // material names by slot
    MeshShape shape;                     // what is drawn; set by the model's recipe
    // Degrees a second the drawn shape turns end over end while the body it rides on flies free
    // without turning by itself (a thrown egg, a banana peel). Only a look: the body, its
    // collider and its object's transform never turn for it.
    float tumble = 0;
    bool castsShadows = true;  // false for what would only darken what it stands over

    // Puts `material` into slot `index`; a slot the list does not have is refused with a
    // warning, since a palette written for another model would otherwise colour the wrong part.
    void SetMaterial(int index, std::string material);
    // The first slot's material, or empty.
    const std::string& material() const;

    // Mesh renderers and skinned meshes show their materials.
    template <class T>
    static void RegisterBindings(BindingBuilder<T>& b) {
        b.Field("materials", &Renderer::materials);
    }
};

}  // namespace engine
