/*
 * Shows or hides a car's attachments and moves the vehicle camera to the matching view in the same
 * call. A request by name is resolved to an object first and then handed to EnableMachine. Showing
 * one attachment leaves the others as they are. Unset references are skipped.
 */
#include "stage/MiscEnabler.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleCamera.h"

namespace stage {

void MiscEnabler::EnableTrailer() {
    if (trailer) trailer->SetActive(true);
    if (vehicleCamera) vehicleCamera->UseTrailerView();
}

void MiscEnabler::EnableMachine(engine::GameObject& machine) {
    machine.SetActive(true);
    if (vehicleCamera) vehicleCamera->UseMachineView();
}

void MiscEnabler::EnableMachineNamed(std::string machine) {
    engine::GameObject* found = world().FindIncludingInactive(machine);
    if (!found) {
        engine::LogWarning("MiscEnabler on '" + gameObject().name + "': no machine '" + machine +
                           "' to show");
        // Leaves before the camera is touched, so an unknown name keeps the current view.
        return;
    }
    EnableMachine(*found);
}

void MiscEnabler::DisableAllMachines() {
    // The list holds pointers to the members, hence the double dereference.
    for (auto* part : {&trailer, &sickler, &sprayer})
        if (*part) (*part)->SetActive(false);
    if (vehicleCamera) vehicleCamera->UseDefaultView();
}

void MiscEnabler::RegisterBindings(engine::BindingBuilder<MiscEnabler>& b) {
    b.Op("EnableTrailer", &MiscEnabler::EnableTrailer);
    // The bound name EnableMachine leads to the by-name form.
    b.Op("EnableMachine", &MiscEnabler::EnableMachineNamed);
    b.Op("DisableAllMachines", &MiscEnabler::DisableAllMachines);
    b.Field("trailer", &MiscEnabler::trailer);
    b.Field("sickler", &MiscEnabler::sickler);
    b.Field("sprayer", &MiscEnabler::sprayer);
    b.Field("vehicleCamera", &MiscEnabler::vehicleCamera);
}

}  // namespace stage
