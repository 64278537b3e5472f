/*
 * Runs a game world: its objects, scenes, frame callbacks and teardown. Step advances the clock,
 * then takes the frame through a pending scene load, starts, fixed steps, updates, sequences and
 * late updates, and ends with the destroys. New components are queued while a template or scene is
 * being built and go live once the outermost build ends. Destroying marks things at once but tears
 * them down later, so callbacks in the same frame still find whole objects. The queues hold weak
 * references, so an entry whose target has gone is skipped.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Version.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

// Worlds nest like a stack: if B is created while A is current, ending B makes A current again.
// They must therefore end in the reverse order of their creation.
World::World(uint64_t seed) : random_(seed), serial_(NextVersion()), previous_(g_current) {
    ResetRunState();
    g_current = this;
}

World::~World() {
    // Tear down without callbacks into a half-destroyed world: sequences first, then objects.
    scheduler_.Clear();
    objects_.clear();
    // Out of the list first, so a system going away finds no other (kept or not) by GetSystem.
    auto systems = std::move(systems_);
    systems_.clear();
    systems.clear();
    // Restored last, so destructors run by the lines above still reach this world through
    // Current().
    g_current = previous_;
}

World& World::Current() {
    if (!g_current) throw MissingReference("no world is running");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

PreferenceStore& Prefs() {
    auto* p = World::Current().prefs();
    if (!p) throw MissingReference("no preference store is open");
    return *p;
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto g = std::make_shared<GameObject>(*this, std::move(name));
    // Taken before the move empties `g`. The list holds pointers, so the reference stays good when
    // the list grows.
    GameObject& ref = *g;
    objects_.push_back(std::move(g));
    if (parent) ref.SetParent(parent, false);
    return ref;
}

GameObject& World::Instantiate(const ObjectTemplate& t, const glm::vec3& position,
                               const glm::quat& rotation, GameObject* parent) {
    // Holds back Awake and OnEnable until the matching EndBuild, when the hierarchy is complete
    // and the root is in place.
    BeginBuild();
    GameObject& root = CreateObject(t.name, parent);
    try {
        if (t.build) t.build(root);
    } catch (const std::exception& e) {
        LogError("template '" + t.name + "' failed to build: " + e.what());
    }
    // Placed after the build, so the given pose wins over one set by the template, and before
    // EndBuild, so Awake already sees it. A build that failed is logged and its partly built
    // object is still placed and returned.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    EndBuild();
    return root;
}

// With no pose given, the root keeps the local values the template set, relative to the parent.
GameObject& World::Instantiate(const ObjectTemplate& t, GameObject* parent) {
    BeginBuild();
    GameObject& root = CreateObject(t.name, parent);
    try {
        if (t.build) t.build(root);
    } catch (const std::exception& e) {
        LogError("template '" + t.name + "' failed to build: " + e.what());
    }
    EndBuild();
    return root;
}

void World::EndBuild() {
    // Only the outermost build empties the queue. When a scene recipe instantiates a template, the
    // inner call takes the depth from 2 to 1 and returns; the scene's own call reaches 0 and goes
    // on.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Components added by Awake or OnEnable are queued again and handled in this same pass.
    for (size_t i = 0; i < buildQueue_.size(); ++i) {
        auto c = buildQueue_[i].lock();
        if (c && c->gameObject_->activeInHierarchy_ && !c->destroyPending_) MakeLive(*c);
    }
    buildQueue_.clear();
}

void World::Destroy(GameObject& g, float delay) {
    if (delay > 0) {
        // The delay counts in scaled time, so it holds while the game is paused: at time 12 a
        // delay of 3 falls due in the first ProcessDestroys at 15 or later.
        delayedDestroys_.emplace_back(g.weak_from_this(), time_.time + delay);
        return;
    }
    // Descendants carry the mark too, so destroying a child of an object already on its way out
    // adds no second entry.
    if (g.destroyPending_) return;
    // The whole subtree leaves the game now (no more frames, not found); it is torn down at
    // the end of the frame.
    MarkDestroyPending(g);
    destroyQueue_.push_back(g.weak_from_this());
}

void World::MarkDestroyPending(GameObject& g) {
    g.destroyPending_ = true;
    for (auto& c : g.components_) c->SetOnLiveObject(false);
    for (auto* c : g.children_) MarkDestroyPending(*c);
}

void World::Destroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    // The stepping flag has to follow every change to the flags it is made from; RunStep asserts
    // that they agree.
    c.UpdateStepping();
    c.gameObject_->componentsVersion_ = NextVersion();
    componentDestroyQueue_.push_back(c.weak_from_this());
}

void World::DontDestroyOnLoad(GameObject& g) {
    GameObject* root = &g;
    while (root->parent_) root = root->parent_;
    // The mark goes on the root because a scene load looks at roots only, and a root that stays
    // keeps its whole subtree.
    root->surviveSceneLoad_ = true;
}

namespace {
// Resolves "A/B/C": the first segment is matched against every object, the rest as children.
GameObject* FindByPath(const std::vector<std::shared_ptr<GameObject>>& objects,
                       std::string_view name, bool activeOnly) {
    // For "Hud/Bar/Fill" the slash is at 3, so the head is "Hud" and FindChild gets "Bar/Fill".
    // With no slash the head is the whole name, and an object at any depth can match.
    const auto slash = name.find('/');
    const std::string_view head = name.substr(0, slash);
    for (auto& g : objects) {
        if (g->destroyPending() || g->name != head) continue;
        if (slash != std::string_view::npos && g->parent()) continue;  // paths start at a root
        GameObject* found = g.get();
        // When this root has no such child, the search goes on to the next root of the same name.
        if (slash != std::string_view::npos) found = g->FindChild(name.substr(slash + 1)).get();
        if (found && (!activeOnly || found->activeInHierarchy())) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view name) const { return FindByPath(objects_, name, true); }

GameObject* World::FindIncludingInactive(std::string_view name) const {
    return FindByPath(objects_, name, false);
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& g : objects_)
        if (!g->destroyPending_ && g->activeInHierarchy_ && g->tag == tag) return g.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (!g->destroyPending_ && g->activeInHierarchy_ && g->tag == tag) out.push_back(g.get());
    return out;
}

Component* World::FindComponentByTypeName(std::string_view type) const {
    // The first pass looks at active objects and the second at inactive ones, so an active match
    // wins even if it stands later in the list.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& g : objects_) {
            if (g->destroyPending_ || g->activeInHierarchy_ != (pass == 0)) continue;
            if (auto* c = g->GetComponentByTypeName(type)) return c;
        }
    return nullptr;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (!g->parent_ && !g->destroyPending_) out.push_back(g.get());
    return out;
}

// ---------------------------------------------------------------- callbacks

void World::MakeLive(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so a MakeLive reached from inside Awake does not run it a second
        // time. A disabled component still gets Awake; only OnEnable depends on its being enabled.
        c.awoken_ = true;
        Call(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have switched the object or the component off.
    if (c.enabled_ && !c.enableCalled_ && c.gameObject_->activeInHierarchy_ && !c.destroyPending_) {
        // Remembers that an OnDisable is owed: the teardown paths call it only when this is set,
        // which keeps the two in pairs.
        c.enableCalled_ = true;
        Call(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.started_) QueueStart(c);
    }
}

void World::Deactivated(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
    // Done after OnDisable, so sequences started there are cancelled as well, and done even when
    // OnEnable never ran.
    scheduler_.StopAll(&c);
    c.invokes_.clear();
}

void World::QueueStart(Component& c) { startQueue_.push_back(c.weak_from_this()); }

void World::RunStarts() {
    // Start runs once everything created so far has had Awake and OnEnable.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        auto c = startQueue_[i].lock();
        // An inactive component is dropped from the queue rather than kept; MakeLive queues it
        // again when it is next enabled, as it has not started. A component queued twice is
        // stopped here by `started_`.
        if (!c || c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        // From here on the component takes part in the step passes, whose flag requires it to have
        // started.
        c->UpdateStepping();
        Call(*c, "Start", [&] { c->Start(); });
    }
    startQueue_.clear();
}

void World::RegisterStepCallbacks(Component& c) {
    // The raw pointer is what the passes read; the weak one only tells when the entry can be
    // removed.
    auto w = c.weak_from_this();
    if (c.stepCallbacks_ & Component::kFixedUpdate) fixedSteppers_.push_back({&c, w});
    if (c.stepCallbacks_ & Component::kUpdate) updateSteppers_.push_back({&c, w});
    if (c.stepCallbacks_ & Component::kLateUpdate) lateSteppers_.push_back({&c, w});
}

template <void (Component::*fn)()>
void World::RunStep(std::vector<Stepper>& list) {
    // Entries of components that are gone must leave before the loop follows their raw pointers.
    // The one flag serves all three lists, so all three are swept together.
    if (steppersDirty_) {
        steppersDirty_ = false;
        for (auto* l : {&fixedSteppers_, &updateSteppers_, &lateSteppers_})
            std::erase_if(*l, [](const Stepper& s) { return s.alive.expired(); });
    }
    // Components added during the pass (index-based: the list may grow) wait for Start anyway.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Refers to the component and not to the list entry, so it stays valid if the callback
        // makes the list grow and move.
        Component& c = *list[i].c;
        assert(c.onLiveObject_ ==
               (c.gameObject_->activeInHierarchy_ && !c.gameObject_->destroyPending_));
        assert(c.stepping_ == (c.started_ && c.enabled_ && !c.destroyPending_ && c.onLiveObject_));
        // This one flag stands for all the conditions asserted above, so an idle component costs a
        // single test.
        if (!c.stepping_) continue;
        try {
            (c.*fn)();
        } catch (const std::exception& e) {
            // An exception ends only this component's call; the others still get theirs in this
            // pass.
            LogError(std::string(c.TypeName()) + " on '" + c.gameObject_->name + "': " + e.what());
        }
    }
}

void World::FixedSteps() {
    // Time left over is carried to the next frame. With steps of 0.02, a frame of 0.05 runs two
    // and leaves 0.01; another frame of 0.05 makes 0.06 and runs three.
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    // The small tolerance keeps a sum that rounding left just short of a full step from waiting
    // another frame.
    while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Code that reads deltaTime inside a fixed step gets the step's length. The frame's own
        // value is put back after each step, as Update and the later passes need it.
        time_.deltaTime = time_.fixedDeltaTime;
        RunStep<&Component::FixedUpdate>(fixedSteppers_);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep();  // may grow
        scheduler_.ResumeFixed();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void World::Step(double realSeconds) {
    ++time_.frameCount;  // frame N runs with frameCount N
    if (pendingScene_) {
        const int index = *pendingScene_;
        // Cleared before loading, so a load requested while this one runs is kept for the next
        // frame.
        pendingScene_.reset();
        DoLoadScene(index);
    }

    const float real = static_cast<float>(std::max(0.0, realSeconds));
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    // The cap applies before the scale and to game time only: a stall of 1 s at scale 2 gives
    // about 0.667 s of game time, while unscaledTime advances by the full second. A negative scale
    // counts as 0.
    time_.deltaTime = std::min(real, time_.maximumDeltaTime) * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;

    RunStarts();
    FixedSteps();
    RunStarts();  // objects created in fixed steps start before their first frame
    RunStep<&Component::Update>(updateSteppers_);
    scheduler_.ResumeFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();  // may grow
    RunStep<&Component::LateUpdate>(lateSteppers_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateUpdate();  // may grow
    // Last, so that whatever was destroyed during the frame stays in memory until its passes are
    // over.
    ProcessDestroys();
}

void World::ProcessDestroys() {
    if (!delayedDestroys_.empty()) {
        for (auto& [w, at] : delayedDestroys_)
            if (auto g = w.lock(); g && time_.time >= at) Destroy(*g);
        // Drops what was just queued above, along with entries whose object has gone or was
        // destroyed by other means.
        std::erase_if(delayedDestroys_, [&](const auto& d) {
            return d.first.expired() || d.first.lock()->destroyPending_;
        });
    }
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is moved out first, so callbacks that destroy more add to a fresh one and do
        // not disturb this loop; the outer loop then takes the new entries.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& w : comps)
            if (auto c = w.lock()) DestroyComponentNow(*c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& w : objs)
            if (auto g = w.lock()) DestroyNow(*g);
    }
    if (objectsRemoved_) {
        objectsRemoved_ = false;
        // Both queues are empty by now, so an object still marked has been torn down. Removing
        // them in one go here keeps the list from shifting during the callbacks.
        std::erase_if(objects_,
                      [](const std::shared_ptr<GameObject>& g) { return g->destroyPending_; });
    }
}

void World::DestroyComponentNow(Component& c) {
    GameObject& g = *c.gameObject_;
    // Keeps the component alive to the end of the function, since the erase below may drop the
    // last other reference.
    auto keep = c.shared_from_this();
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
    scheduler_.StopAll(&c);
    // A component that never had Awake gets no OnDestroy either.
    if (c.awoken_) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    std::erase_if(g.components_,
                  [&](const std::shared_ptr<Component>& p) { return p.get() == &c; });
    g.componentsVersion_ = NextVersion();
    steppersDirty_ = true;
}

void World::DestroyNow(GameObject& g) {
    auto keep = g.shared_from_this();
    g.destroyPending_ = true;
    for (auto& c : g.components_) c->SetOnLiveObject(false);
    objectsRemoved_ = true;
    while (!g.children_.empty()) DestroyNow(*g.children_.back());
    // Two loops, so every component has been disabled and its sequences stopped before the first
    // OnDestroy runs. Both go by index, as a callback may change the list.
    for (size_t i = 0; i < g.components_.size(); ++i) {
        Component& c = *g.components_[i];
        c.destroyPending_ = true;
        c.UpdateStepping();
        g.componentsVersion_ = NextVersion();
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            Call(c, "OnDisable", [&] { c.OnDisable(); });
        }
        scheduler_.StopAll(&c);
    }
    for (size_t i = 0; i < g.components_.size(); ++i) {
        Component& c = *g.components_[i];
        if (c.awoken_) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    // The parent's loop over its children ends only because each child takes itself out of the
    // list here.
    if (g.parent_) std::erase(g.parent_->children_, &g);
    g.parent_ = nullptr;
    // The components go now, so references to them read as empty at once.
    g.components_.clear();
    g.componentsVersion_ = NextVersion();
    steppersDirty_ = true;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneRecipe recipe) {
    for (auto& s : scenes_)
        if (s.name == name) {
            // Registering a name again swaps the recipe in place, so the scene keeps its build
            // index.
            s.recipe = std::move(recipe);
            return;
        }
    scenes_.push_back({std::move(name), std::move(recipe)});
}

int World::SceneBuildIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> World::sceneNamesInBuildOrder() const {
    std::vector<std::string> names;
    for (const auto& s : scenes_) names.push_back(s.name);
    return names;
}

bool World::LoadScene(std::string_view name) {
    const int i = SceneBuildIndex(name);
    if (i < 0) {
        LogError("scene '" + std::string(name) + "' is not registered");
        return false;
    }
    // Only noted here; Step does the load at the start of the next frame, so the caller's objects
    // outlive the call. A later request in the same frame replaces this one, and true means
    // accepted, not loaded.
    pendingScene_ = i;
    return true;
}

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        LogError("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    pendingScene_ = buildIndex;
    return true;
}

const std::string& World::activeSceneName() const {
    // The name is returned by reference, so the empty one used before the first load needs storage
    // that lasts.
    static const std::string none;
    return activeScene_ < 0 ? none : scenes_[static_cast<size_t>(activeScene_)].name;
}

void World::DoLoadScene(int index) {
    for (auto* r : roots())
        if (!r->surviveSceneLoad_) DestroyNow(*r);
    ProcessDestroys();
    delayedDestroys_.clear();
    // Set before the build, so recipes and Awake already see the new scene as the active one.
    activeScene_ = index;
    const auto& scene = scenes_[static_cast<size_t>(index)];
    Trace("scene_loaded", {{"scene", scene.name}, {"buildIndex", index}});
    // Valid as a start index because ProcessDestroys has already taken the old scene's objects out
    // of the list.
    const size_t firstObject = objects_.size();  // what survived the load comes before
    BeginBuild();
    try {
        if (scene.recipe) scene.recipe(*this);
    } catch (const std::exception& e) {
        LogError("scene '" + scene.name + "' failed to build: " + e.what());
    }
    EndBuild();
    // Checked after EndBuild, so a field that Awake or OnEnable fills in counts as set.
    WarnUnsetRequiredFields(firstObject);
    // Copied, so a listener may add or remove listeners while it runs.
    auto listeners = onSceneLoaded;
    for (auto& l : listeners) l(scene.name);
}

void World::WarnUnsetRequiredFields(size_t firstObject) const {
    // A miswired scene is loud at once instead of silently skipping steps later.
    for (size_t i = firstObject; i < objects_.size(); ++i) {
        const GameObject& g = *objects_[i];
        if (g.destroyPending_) continue;
        for (const auto& c : g.components_) {
            if (c->destroyPending_) continue;
            for (const auto& field : UnsetRequiredFields(*c))
                LogWarning(activeSceneName() + ": " + std::string(c->TypeName()) + "." + field +
                           " on '" + g.path() + "' is required but not set");
        }
    }
}

// ---------------------------------------------------------------- application events

namespace {
template <class F>
void Broadcast(World& w, const std::vector<std::shared_ptr<GameObject>>& objects, const char* what,
               F&& f) {
    // Callbacks may create or destroy objects, so both loops walk copies that also keep their
    // entries alive. Something created on the way is not told, and something switched off or
    // destroyed on the way is skipped by the checks made just before its turn.
    auto copy = objects;
    for (auto& g : copy) {
        if (!g->activeInHierarchy() || g->destroyPending()) continue;
        auto comps = g->components();
        for (auto& c : comps)
            if (c->isActiveAndEnabled()) w.Call(*c, what, [&] { f(*c); });
    }
}
}  // namespace

void World::SetApplicationPause(bool paused) {
    Broadcast(*this, objects_, "OnApplicationPause",
              [&](Component& c) { c.OnApplicationPause(paused); });
}

void World::SetApplicationFocus(bool focused) {
    Broadcast(*this, objects_, "OnApplicationFocus",
              [&](Component& c) { c.OnApplicationFocus(focused); });
}

void World::ApplicationQuit() {
    Broadcast(*this, objects_, "OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void World::Trace(const std::string& event, nlohmann::json fields) {
    // With nobody listening, the JSON is not built at all.
    if (!traceSink && traceListeners_.empty()) return;
    // `t` is the trace's old name for virtualSeconds; both stay.
    const double t = JsonSeconds(time_.unscaledTime);
    nlohmann::json j = {
        {"t", t}, {"virtualSeconds", t}, {"frame", time_.frameCount}, {"event", event}};
    // Written last, so a field of the caller's with the same key, such as "frame", replaces the
    // standard one.
    for (auto& [k, v] : fields.items()) j[k] = v;
    if (traceSink) traceSink(j);
    // By index: a listener may itself cause a trace line (it logs, and the log is traced).
    bool gone = false;
    for (size_t i = 0; i < traceListeners_.size(); ++i) {
        if (auto listener = traceListeners_[i].lock())
            (*listener)(j);
        else
            gone = true;
    }
    // Done after the loop, so removing the expired entries does not shift the indices it uses.
    if (gone) std::erase_if(traceListeners_, [](const auto& l) { return l.expired(); });
}

void World::AddTraceListener(std::weak_ptr<const TraceListener> listener) {
    // The world does not keep the listener alive: whoever adds it must hold it, and letting it go
    // is enough to end the calls.
    traceListeners_.push_back(std::move(listener));
}

}  // namespace engine
