/*
 * Gathers mesh and blend shape names into one string and logs it in a single call.
 */
#include "stage/Test.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMesh.h"

namespace stage {

void Test::Start() {
    engine::LogWarning("hello");
    std::vector<engine::SkinnedMesh*> meshes;
    gameObject().GetComponentsInChildren(meshes);
    std::string list;
    for (const auto* mesh : meshes) {
        list += mesh->gameObject().name + "\n";
        // The indent sets shapes apart from the mesh they belong to.
        for (const auto& shape : mesh->blendShapes) list += "    " + shape.name + "\n";
    }
    engine::LogWarning(list);
}

}  // namespace stage
