// The player's location, as a lookup by IP address would answer it. The game looks nothing up
// yet; the answer's record is read from JSON for when it does.
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace analytics {

class GeoLocation : public engine::Component {
    CHECKPOINT_COMPONENT(GeoLocation)
  public:
    enum class MyContinentName {
        Asia = 0,
        Africa = 1,
        Europe = 2,
        Oceania = 3,
        Antarctica = 4,
        SouthAmerica = 5,
        NorthAmerica = 6,
    };

    struct IpApiData {
        std::string city, country_name, continent_code;
        // Missing or non-text fields read as empty; text that is not a JSON object reads as
        // an empty record.
        static IpApiData CreateFromJSON(const std::string& jsonString);
    };

    void OnEnable() override;
    static void RegisterBindings(engine::BindingBuilder<GeoLocation>&) {}

  private:
    engine::Sequence Locate();
};

}  // namespace analytics
