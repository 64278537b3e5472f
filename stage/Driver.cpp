/*
 * Publishes the driver model's reference to the bindings by name.
 */
#include "stage/Driver.h"

namespace stage {

void Driver::RegisterBindings(engine::BindingBuilder<Driver>& b) {
    b.Field("Driver_obj", &Driver::Driver_obj);
}

}  // namespace stage
