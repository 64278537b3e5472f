// A panel that keeps itself inside the device's safe area, clear of notches and rounded
// corners: whenever the safe area, the screen size or the orientation changes, its anchors are
// set to the safe rectangle (on one axis only, if told). An unchanged screen costs nothing.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace menus {

class MySafeArea : public engine::Component {
    CHECKPOINT_COMPONENT(MySafeArea)
  public:
    engine::Ref<engine::RectTransform> Panel;
    engine::Rect LastSafeArea{0, 0, 0, 0};
    glm::vec2 LastScreenSize{0, 0};
    engine::ScreenOrientation LastOrientation = engine::ScreenOrientation::AutoRotation;
    bool ConformX = true;
    bool ConformY = true;
    bool Logging = false;
    int applied = 0;  // how often the anchors were set

    void Awake() override;
    void Update() override;
    void Refresh();

    template <class T>
    static void RegisterBindings(engine::BindingBuilder<T>& b) {
        b.Op("Refresh", &MySafeArea::Refresh)
            .Field("Panel", &MySafeArea::Panel)
            .Get("LastSafeArea", [](const T& s) { return engine::ToField(s.LastSafeArea); })
            .Get("LastScreenSize", [](const T& s) { return s.LastScreenSize; })
            .Get("LastOrientation", [](const T& s) { return static_cast<int>(s.LastOrientation); })
            .Field("ConformX", &MySafeArea::ConformX)
            .Field("ConformY", &MySafeArea::ConformY)
            .Field("Logging", &MySafeArea::Logging)
            .Get("applied", [](const T& s) { return s.applied; });
    }

  private:
    void ApplySafeArea(engine::Rect r);
};

}  // namespace menus
