/*
 * Places the camera afresh from its target on every LateUpdate, with no easing, so a switch of
 * view shows as a jump. The view methods copy a stored pair into the distance and height in use,
 * so changing a stored pair later has no effect until its view is chosen again.
 */
#include "engine/vehicle/VehicleCamera.h"

namespace engine {

void VehicleCamera::UseDefaultView() {
    distance = defaultDistance;
    height = defaultHeight;
}

void VehicleCamera::UseTrailerView() {
    distance = trailerDistance;
    height = trailerHeight;
}

void VehicleCamera::UseMachineView() {
    distance = machineDistance;
    height = machineHeight;
}

void VehicleCamera::LateUpdate() {
    GameObject* vehicle = target.get();
    if (!vehicle) return;
    const Transform& t = vehicle->transform();
    glm::vec3 back = -t.forward();
    back.y = 0;
    const float length = glm::length(back);
    // A vehicle pointing straight up or down leaves almost no length to divide by, so -z stands in
    // as its back.
    back = length > 1e-5f ? back / length : glm::vec3(0, 0, -1);
    const glm::vec3 at = t.position();
    // With the vehicle at the origin facing +z, 6 and 2.5 give (0, 2.5, -6).
    transform().SetPosition(at + back * distance + glm::vec3(0, height, 0));
    transform().LookAt(at);
}

void VehicleCamera::RegisterBindings(BindingBuilder<VehicleCamera>& b) {
    b.Op("UseDefaultView", &VehicleCamera::UseDefaultView);
    b.Op("UseTrailerView", &VehicleCamera::UseTrailerView);
    b.Op("UseMachineView", &VehicleCamera::UseMachineView);
    b.Field("target", &VehicleCamera::target);
    b.Field("distance", &VehicleCamera::distance);
    b.Field("height", &VehicleCamera::height);
    b.Field("defaultDistance", &VehicleCamera::defaultDistance);
    b.Field("defaultHeight", &VehicleCamera::defaultHeight);
    b.Field("trailerDistance", &VehicleCamera::trailerDistance);
    b.Field("trailerHeight", &VehicleCamera::trailerHeight);
    b.Field("machineDistance", &VehicleCamera::machineDistance);
    b.Field("machineHeight", &VehicleCamera::machineHeight);
}

}  // namespace engine
