/*
 * Draws an in-window debugging panel with Dear ImGui, on top of SDL input and OpenGL. Init sets up
 * ImGui and subscribes to the log; until it succeeds, HandleEvent and Draw do nothing. HandleEvent
 * passes SDL events to ImGui and tells the caller which ones the panel used. Draw attaches an
 * event listener to the world it is given, then, while shown, builds one ImGui frame: a click in
 * the tree sets the selection that the inspector reads later in that same frame. Shutdown undoes
 * Init and needs the OpenGL context still current.
 */
#include "frontend/DevOverlay.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Transform.h"

namespace frontend {

namespace {

// Each call adds one line, so dropping one is enough to hold the limit: the 501st line pushes out
// the first.
template <class T>
void Keep(std::deque<T>& lines, T line) {
    lines.push_back(std::move(line));
    if (lines.size() > DevOverlay::kMaxLines) lines.pop_front();
}

ImVec4 LevelColour(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Warning:
            return {1.0f, 0.8f, 0.3f, 1.0f};
        case engine::LogLevel::Error:
            return {1.0f, 0.4f, 0.4f, 1.0f};
        default:
            return {0.85f, 0.85f, 0.85f, 1.0f};
    }
}

bool IsMouse(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
           e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
}
bool IsKeyboard(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
}

}  // namespace

DevOverlay::~DevOverlay() { Shutdown(); }

bool DevOverlay::Init(SDL_Window* window, void* glContext) {
    if (ready_) return true;
    const auto fail = [](const std::string& why) {
        engine::LogWarning("Developer overlay off: " + why + "; the game goes on without it");
        return false;
    };
    if (!window || !glContext) return fail("there is no window with an OpenGL context");
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the overlay leaves no files behind in the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // On this path ready_ is still false, so Shutdown would skip the ImGui teardown; the context
    // has to be destroyed here.
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        ImGui::DestroyContext();
        return fail("its SDL input could not start");
    }
    // The device objects are made now rather than at the first frame, so that their result counts
    // towards whether Init succeeds.
    if (!ImGui_ImplOpenGL3_Init("#version 330 core") || !ImGui_ImplOpenGL3_CreateDeviceObjects()) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return fail("its OpenGL 3.3 drawing could not start");
    }
    // Subscribing comes after the last way to fail, so a failed Init leaves no callback holding
    // `this`. The colour tags are split into runs once, on arrival, not in every frame drawn.
    logId_ = engine::Log::Main().Subscribe([this](engine::LogLevel level, const std::string& text) {
        Keep(log_, Line{level, text, engine::RichTextRuns(text)});
    });
    ready_ = true;
    return true;
}

// May run twice, since the destructor calls it after an explicit call: the zeroed logId_ and the
// cleared ready_ make the second run do nothing more.
void DevOverlay::Shutdown() {
    if (logId_) engine::Log::Main().Unsubscribe(logId_);
    logId_ = 0;
    // The listener captures `this`, so it must not outlive the overlay. With watched_ null, the
    // first Draw after another Init attaches a new one.
    traceListener_.reset();
    watched_ = nullptr;
    if (!ready_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    ready_ = false;
    visible_ = false;
}

bool DevOverlay::HandleEvent(const SDL_Event& e) {
    if (!ready_) return false;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1) {
        // A held key sends repeated key-downs; without this check the overlay would flicker. The
        // repeats still count as used.
        if (!e.key.repeat) visible_ = !visible_;
        return true;
    }
    if (!visible_) return false;
    if (e.type == SDL_MOUSEMOTION) {
        pointerKnown_ = true;
        pointerX_ = static_cast<float>(e.motion.x);
        pointerY_ = static_cast<float>(e.motion.y);
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        pointerKnown_ = true;
        pointerX_ = static_cast<float>(e.button.x);
        pointerY_ = static_cast<float>(e.button.y);
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) {
        // Once the pointer has left the window its last position is stale, and Draw must not put
        // it back.
        pointerKnown_ = false;
    }
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    // ImGui works these flags out in NewFrame, so they reflect the last frame drawn. Events that
    // are neither mouse nor keyboard are passed on to ImGui but never reported as used.
    return (IsMouse(e) && io.WantCaptureMouse) || (IsKeyboard(e) && io.WantCaptureKeyboard);
}

// Keeps a weak reference, so selecting an object doesn't keep it alive; null clears the selection.
void DevOverlay::Select(engine::GameObject* object) {
    selected_ = object ? object->weak_from_this() : std::weak_ptr<engine::GameObject>();
}

// Listens to the world's notable events from the first frame it is drawn in, shown or not.
void DevOverlay::Watch(engine::World& world) {
    watched_ = &world;
    traceListener_ = std::make_shared<const engine::World::TraceListener>(
        [this](const nlohmann::json& j) { Keep(trace_, engine::JsonLine(j)); });
    world.AddTraceListener(traceListener_);
}

void DevOverlay::Draw(engine::World& world) {
    if (!ready_) return;
    // Comes before the visibility check so that events are gathered while hidden too. Another
    // world replaces the listener, which ends the old world's events.
    if (watched_ != &world) Watch(world);
    if (!visible_) return;

    // A ring of frame times: after slot 239 the next write goes to slot 0, over the oldest.
    // Nothing is recorded while hidden, so on reopening the new times follow straight on from the
    // old.
    frameMs_[nextFrame_] = world.time().unscaledDeltaTime * 1000.0f;
    nextFrame_ = (nextFrame_ + 1) % kFrames;
    framesKept_ = std::min(framesKept_ + 1, kFrames);

    // Both backends go before ImGui::NewFrame, which reads the display size, the time and the
    // mouse they set. The pointer fallback has to sit between them and it.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Our Dear ImGui's SDL backend asks the display where the pointer is, and input replayed
    // through SDL's event queue (a recorded session, a test) never moves it there; the window's
    // own mouse events say where it is.
    if (pointerKnown_ && !ImGui::IsMousePosValid())
        ImGui::GetIO().MousePos = {pointerX_, pointerY_};
    ImGui::NewFrame();

    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({420, 300}, ImGuiCond_FirstUseEver);
    // End is called whatever Begin returned, as ImGui demands for windows; tree nodes and tabs are
    // closed only when they opened.
    if (ImGui::Begin("Scene")) {
        DrawClock(world);
        ImGui::Separator();
        ImGui::Text("Scene \"%s\"", world.activeSceneName().c_str());
        ImGui::BeginChild("tree");
        for (auto* root : world.roots()) DrawTree(*root);
        ImGui::EndChild();
    }
    ImGui::End();

    ImGui::SetNextWindowPos({10, 320}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({420, 380}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) DrawInspector();
    ImGui::End();

    ImGui::SetNextWindowPos({440, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({520, 300}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Log and events")) DrawLines();
    ImGui::End();

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::DrawClock(engine::World& world) {
    auto& time = world.time();
    float longest = 0, sum = 0;
    for (float ms : frameMs_) {
        longest = std::max(longest, ms);
        sum += ms;
    }
    char caption[64];
    // Slots not yet written are zero and add nothing to the sum, so it is divided by the frames
    // kept: 10, 20 and 30 ms give a mean of 20, not 60 / 240.
    std::snprintf(caption, sizeof caption, "mean %.1f ms, longest %.1f ms",
                  static_cast<double>(sum / static_cast<float>(std::max<size_t>(framesKept_, 1))),
                  static_cast<double>(longest));
    // nextFrame_ is the oldest slot once the ring is full, so starting there plots oldest to
    // newest. The scale reaches at least 33.3 ms, so short frames look short; a 50 ms frame raises
    // it to 50.
    ImGui::PlotLines("frame", frameMs_.data(), static_cast<int>(kFrames),
                     static_cast<int>(nextFrame_), caption, 0.0f, std::max(longest, 33.3f),
                     {0, 60});
    ImGui::SliderFloat("time scale", &time.timeScale, 0.0f, 4.0f, "%.2f");
    ImGui::SameLine();
    if (ImGui::SmallButton("1x")) time.timeScale = 1;
    ImGui::Text("frame %llu, game time %.2f s, real time %.2f s",
                static_cast<unsigned long long>(time.frameCount), time.time, time.unscaledTime);
}

void DevOverlay::DrawTree(engine::GameObject& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.lock().get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // The object's address is the node's ID, so siblings with the same name open and close
    // separately.
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.name.c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    // Asks about the row just submitted, so it must come before the children are drawn. A click on
    // the arrow folds the node without selecting it.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) Select(&object);
    if (!open) return;
    for (auto* child : object.children()) DrawTree(*child);
    // Reached by leaves as well, since ImGui reports a leaf as open.
    ImGui::TreePop();
}

// The same fields `inspect` prints: each component's own field reading.
void DevOverlay::DrawInspector() {
    // The locked pointer keeps the object alive until the panel is drawn; if it has been
    // destroyed, the hint shows instead.
    const auto object = selected_.lock();
    if (!object) {
        ImGui::TextDisabled("Click an object in the scene tree.");
        return;
    }
    ImGui::Text("%s", object->path().c_str());
    ImGui::Text("active %s, tag %s, layer %d", object->activeInHierarchy() ? "yes" : "no",
                object->tag.c_str(), object->layer());
    ImGui::Text("position %s", engine::ToField(object->transform().position()).dump().c_str());
    for (const auto& c : object->components()) {
        const std::string type(c->TypeName());
        // Two components of one type would have the same header label, and so the same ID, without
        // this.
        ImGui::PushID(c.get());
        const bool open = ImGui::CollapsingHeader(type.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
        if (open) {
            if (!c->enabled()) ImGui::TextDisabled("disabled");
            nlohmann::json fields = nlohmann::json::object();
            c->InspectFields(fields);
            for (const auto& [name, value] : fields.items())
                ImGui::TextWrapped("%s: %s", name.c_str(), engine::JsonLine(value).c_str());
        }
        ImGui::PopID();
    }
}

void DevOverlay::DrawLines() {
    if (ImGui::BeginTabBar("lines")) {
        if (ImGui::BeginTabItem("Log")) {
            if (ImGui::SmallButton("Clear")) log_.clear();
            ImGui::BeginChild("log");
            for (const auto& line : log_) {
                // A run in a colour of its own, the rest in the colour of the line's level.
                for (size_t i = 0; i < line.runs.size(); ++i) {
                    const auto& run = line.runs[i];
                    // Joins the runs into one row without gaps; the first run starts the row.
                    if (i > 0) ImGui::SameLine(0, 0);
                    const ImVec4 colour =
                        run.colour ? ImVec4((*run.colour)[0] / 255.0f, (*run.colour)[1] / 255.0f,
                                            (*run.colour)[2] / 255.0f, 1.0f)
                                   : LevelColour(line.level);
                    ImGui::TextColored(colour, "%s", run.text.c_str());
                }
                // A line without runs still takes up a row.
                if (line.runs.empty()) ImGui::TextUnformatted("");
            }
            // Follows new lines only when the view is already at the bottom, so scrolling up to
            // read isn't interrupted.
            if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
            ImGui::EndChild();
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem("Events")) {
            if (ImGui::SmallButton("Clear")) trace_.clear();
            ImGui::BeginChild("events");
            // Drawn unformatted, so a percent sign in an event is plain text.
            for (const auto& line : trace_) ImGui::TextUnformatted(line.c_str());
            if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
            ImGui::EndChild();
            ImGui::EndTabItem();
        }
        ImGui::EndTabBar();
    }
}

}  // namespace frontend
