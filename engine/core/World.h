// The running game: every live scene object, the registered scenes in build order, the clock,
// the timed-sequence scheduler, the random source, the preference store and the engine
// systems (physics and the like). Game code reaches it through World::Current().
//
// Pointers returned by lookups (Find, FindObjectOfType, GetComponent) stay valid until the
// end of the current frame, because destruction is deferred to then; fields keep Ref<T>.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class PreferenceStore;
class Log;

// A recipe that builds an object tree under `root` (the template's root object).
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject& root)> build;
};

// A template field shows as the template's name; a scene that must set one gives it a recipe.
inline nlohmann::json ToField(const ObjectTemplate& t) {
    return t.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(t.name);
}
inline bool IsUnset(const ObjectTemplate& t) { return !t.build; }

using SceneRecipe = std::function<void(World&)>;

// Engine services that step with the world (physics, animation, audio...).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep() {}        // after the components' FixedUpdate
    virtual void AfterUpdate() {}      // after Update and the timed sequences
    virtual void AfterLateUpdate() {}  // after LateUpdate, before deferred destruction
};

class World {
  public:
    // A new world starts the run over: the run-wide state the game registered is reset first
    // (engine/core/RunState.h).
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that game code runs in (the most recently created one still alive).
    static World& Current();
    static bool HasCurrent();

    // --- objects
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Runs a template's recipe; the new root gets the world position and rotation given.
    GameObject& Instantiate(const ObjectTemplate& t, const glm::vec3& position,
                            const glm::quat& rotation, GameObject* parent = nullptr);
    GameObject& Instantiate(const ObjectTemplate& t, GameObject* parent = nullptr);
    // Destruction happens at the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(GameObject& g, float delay = 0);
    void Destroy(Component& c);
    void DontDestroyOnLoad(GameObject& g);

    // Objects are built in a batch: Awake and OnEnable run when the outermost batch ends, so a
    // recipe can set designer fields first, as a loaded scene has them.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Active objects only; `name` may be a path "A/B/C".
    GameObject* Find(std::string_view name) const;
    // Any object, active or not; `name` may be a path.
    GameObject* FindIncludingInactive(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& g : objects_) {
            if (g->destroyPending_ || (!includeInactive && !g->activeInHierarchy_)) continue;
            if (auto* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& g : objects_) {
            if (g->destroyPending_ || (!includeInactive && !g->activeInHierarchy_)) continue;
            for (auto* t : g->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    // The first object (active first, then inactive) carrying a component of that type name.
    Component* FindComponentByTypeName(std::string_view type) const;
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;

    // --- scenes
    void RegisterScene(std::string name, SceneRecipe recipe);
    // Loads between frames: the next Step starts in the new scene. False for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    const std::string& activeSceneName() const;
    int activeSceneBuildIndex() const { return activeScene_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }
    int SceneBuildIndex(std::string_view name) const;
    std::vector<std::string> sceneNamesInBuildOrder() const;
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    std::vector<std::function<void(const std::string&)>> onSceneLoaded;

    // --- the loop
    // One frame of `realSeconds` (the headless runner passes 1/60).
    void Step(double realSeconds);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    void ApplicationQuit();

    // --- services
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    // The preference store, when the runner has opened one (tests may leave it empty).
    PreferenceStore* prefs() const { return prefs_; }
    void SetPrefs(PreferenceStore* p) { prefs_ = p; }
    template <class S>
    S* GetSystem() const {
        // Systems are only ever added, so one found stays this world's: the physics is looked
        // up on every ray, and that look-up need not search.
        thread_local uint64_t foundIn = 0;
        thread_local S* found = nullptr;
        if (found && foundIn == serial_ && !systems_.empty()) return found;
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) {
                foundIn = serial_;
                found = t;
                return t;
            }
        return nullptr;
    }
    template <class S, class... Args>
    S& AddSystem(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }

    // Notable events for the --trace file: {"t": virtual time, "event": ..., ...}.
    std::function<void(const nlohmann::json&)> traceSink;
    void Trace(const std::string& event, nlohmann::json fields = nlohmann::json::object());
    // Someone else watching the same events as they happen (the developer overlay). The world
    // holds a listener weakly: dropping its last shared pointer unsubscribes it, so the world
    // and the listener's owner may go away in either order.
    using TraceListener = std::function<void(const nlohmann::json&)>;
    void AddTraceListener(std::weak_ptr<const TraceListener> listener);

    // Runs one engine callback, logging (not propagating) anything it throws.
    template <class F>
    void Call(Component& c, const char* what, F&& f);

  private:
    friend class GameObject;
    friend class Component;

    void MakeLive(Component& c);
    void Deactivated(Component& c);
    void QueueStart(Component& c);
    void RunStarts();
    void FixedSteps();
    // Components that override a per-step callback, in the order they were added.
    struct Stepper {
        Component* c;
        std::weak_ptr<Component> alive;
    };
    void RegisterStepCallbacks(Component& c);
    // The callback is a template argument, so each pass calls it straight through the table
    // of virtual functions.
    template <void (Component::*fn)()>
    void RunStep(std::vector<Stepper>& list);
    void ProcessDestroys();
    void DestroyNow(GameObject& g);
    void MarkDestroyPending(GameObject& g);
    void DestroyComponentNow(Component& c);
    void DoLoadScene(int index);
    // Warns once about every required field left empty on the objects from `firstObject` on.
    void WarnUnsetRequiredFields(size_t firstObject) const;

    Time time_;
    Scheduler scheduler_{time_};
    Random random_;
    PreferenceStore* prefs_ = nullptr;
    double fixedAccumulator_ = 0;

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Stepper> fixedSteppers_, updateSteppers_, lateSteppers_;
    bool steppersDirty_ = false;
    std::vector<std::weak_ptr<Component>> buildQueue_;
    std::vector<std::weak_ptr<Component>> startQueue_;
    std::vector<std::weak_ptr<GameObject>> destroyQueue_;
    std::vector<std::weak_ptr<Component>> componentDestroyQueue_;
    std::vector<std::pair<std::weak_ptr<GameObject>, double>> delayedDestroys_;
    int buildDepth_ = 0;
    bool objectsRemoved_ = false;

    struct SceneEntry {
        std::string name;
        SceneRecipe recipe;
    };
    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    std::optional<int> pendingScene_;
    bool quitRequested_ = false;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::weak_ptr<const TraceListener>> traceListeners_;
    const uint64_t serial_;  // tells this world from any other, even one at the same address
    World* previous_ = nullptr;
};

// The current world's preference store; throws MissingReference when none is open.
PreferenceStore& Prefs();

template <class F>
void World::Call(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(std::string(c.TypeName()) + "." + what + " on '" + c.gameObject().name +
                 "': " + e.what());
    }
}

}  // namespace engine
