// The UI's share of a frame and of a device turn. The gameplay screen lays out its rules
// panel (a row of icons and a column of text rows) every frame; a turn of the device places
// every element of every menu again.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

RectTransform& Element(World& w, const std::string& name, RectTransform* parent) {
    auto& rt = w.CreateObject(name, parent ? &parent->gameObject() : nullptr)
                   .AddComponent<RectTransform>();
    rt.SetSizeDelta({60, 60});
    return rt;
}

RectTransform& Canvas(World& w) {
    RectTransform& canvas = Element(w, "Canvas", nullptr);
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    return canvas;
}

// Seven rules, as many as a client can be given: icons in a row, text rows in a column.
void BM_UiRulesPanelFrame(benchmark::State& state) {
    Log::Main().SetConsole(false);
    World w;
    RectTransform& canvas = Canvas(w);
    RectTransform& panel = Element(w, "RulesPanel", &canvas);
    RectTransform& icons = Element(w, "Icons", &panel);
    RectTransform& texts = Element(w, "Texts", &panel);
    icons.gameObject().AddComponent<HorizontalLayoutGroup>().spacing = 12;
    texts.gameObject().AddComponent<VerticalLayoutGroup>().spacing = 4;
    for (int i = 0; i < 7; ++i) {
        Element(w, "Icon" + std::to_string(i), &icons);
        RectTransform& row = Element(w, "Row" + std::to_string(i), &texts);
        for (const char* part : {"Label", "Mark", "Cross"}) Element(w, part, &row);
    }
    w.Step(1.0 / 60);
    for (auto _ : state) w.Step(1.0 / 60);
}
BENCHMARK(BM_UiRulesPanelFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Menus of `range` panels with five elements each, turned between landscape and portrait.
void BM_UiScreenTurn(benchmark::State& state) {
    Log::Main().SetConsole(false);
    World w;
    RectTransform& canvas = Canvas(w);
    for (int i = 0; i < state.range(0); ++i) {
        RectTransform& panel = Element(w, "Panel" + std::to_string(i), &canvas);
        panel.SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
        for (int j = 0; j < 5; ++j) Element(w, "Item" + std::to_string(j), &panel);
    }
    Screen& screen = Screen::Of(w);
    bool portrait = false;
    for (auto _ : state) {
        portrait = !portrait;
        if (portrait)
            screen.Set(1080, 1920, ScreenOrientation::Portrait);
        else
            screen.Set(1920, 1080, ScreenOrientation::LandscapeLeft);
    }
    state.counters["elements"] = static_cast<double>(1 + state.range(0) * 6);
}
BENCHMARK(BM_UiScreenTurn)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
