#pragma once
// A world is one run of the game: its objects, clocks, input, physics, sequences, saved preferences,
// random numbers and log. Constructing a world resets every class-wide field (ClassField), so runs
// and tests never leak state into each other. One world exists at a time.
//
// A frame (World::Frame), in this order:
//   1. input: pushed events are folded in; UI buttons see presses and clicks; the collider under a
//      new press that no button took (the nearest one, then the one drawn on top) becomes the drag
//      target, whose components get OnMouseDrag while it is held; while a modal canvas is shown
//      (Canvas::modal) only its buttons and its back handlers see the input, which the rest of the
//      frame then does not see at all;
//   2. physics steps, zero or more (0.02 scaled seconds each): FixedUpdate, then bodies move and
//      the contacts that begin are dispatched, then sequences waiting for the physics step resume;
//   3. scene starts (Start) of components activated since, in activation order;
//   4. frame steps (Update) of started components, then animators advance;
//   5. timed sequences that are due (next frame, scaled and real seconds);
//   6. UI layout (UiLayout.h), only when something changed since the last one: a RectTransform or
//      layout group set or switched on or off, a RectTransform moved to another parent, the screen's
//      size (as the renderer reports it just before, Renderer::DrawingSize) or insets; otherwise
//      nothing runs;
//   7. drawing, when a renderer is attached;
//   8. sequences waiting for the end of the frame;
//   9. deferred destruction;
//  10. a requested scene load.
// Closing a scene build (EndBuild) also lays out, before the built objects wake (their OnEnable sees
// the UI in place) and again after, so a built scene has its UI in place before its first frame.
// Steps 2 and 4 walk the hierarchy: roots in creation order, parents before children, components
// in the order they were added. Objects created during a step join in from the next one. Every walk
// (steps 2, 4, 6 and 7) starts from the active roots only, so what waits in the pools, however much,
// costs a frame nothing. A reused instance keeps its place in that order; an instance made ahead by
// Prewarm takes its place when it is first spawned, as a copy made at that moment would.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputState.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RootList.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class Renderer;
class AudioBackend;
class Animator;
class Button;
class Canvas;

/// How a world is set up.
struct WorldConfig {
    std::uint64_t seed = 1;
    /// File of the preference store; empty keeps preferences in memory only.
    std::filesystem::path preferencesFile;
};

/// One run: objects and every engine service.
class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- Objects ---
    /// A new active object (a root when `parent` is null).
    GameObject& CreateObject(std::string_view name, GameObject* parent = nullptr);
    /// A template: never active, never found by lookups; Spawn and Instantiate copy it.
    GameObject& CreateTemplate(std::string_view name);
    /// Destroys at the end of the frame (with its children).
    void Destroy(GameObject& object);
    /// Destroys now: OnDisable and OnDestroy run, handles go stale; memory is reused after the frame.
    void DestroyImmediate(GameObject& object);

    /// An active object with that name, or null. Indexed: O(1).
    GameObject* Find(std::string_view name) const;
    /// An active object with that tag, or null. Indexed: O(1).
    GameObject* FindWithTag(std::string_view tag) const;
    /// The first T on the active object of that name (see Component::FindComponent), or null.
    template <class T>
    T* FindComponent(std::string_view name) const {
        GameObject* object = Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// How many active objects carry the tag. O(1).
    int CountWithTag(std::string_view tag) const;
    /// Every active object with the tag (a view valid until objects change state).
    const std::vector<GameObject*>& FindAllWithTag(std::string_view tag) const;
    /// An active, enabled component of exactly type T, or null. Indexed: O(1).
    template <class T>
    T* FindObjectOfType() const {
        auto it = byType_.find(std::type_index(typeid(T)));
        return it == byType_.end() || it->second.empty() ? nullptr : static_cast<T*>(it->second.front());
    }
    /// Root objects in creation order (a root made by re-parenting counts from then), without the
    /// recycled instances waiting in a pool.
    const std::vector<GameObject*>& Roots() const { return roots_.Members(); }
    /// The active ones among them, in the same order: where every frame walk starts.
    const std::vector<GameObject*>& ActiveRoots() const { return activeRoots_.Members(); }

    // --- Object pool ---
    /// An active instance of `original` at `position`: every field as the template has it (children
    /// included, references inside the template pointing into the instance), with Awake, OnEnable and
    /// Start run again. Reuses a recycled instance of the same template when there is one.
    GameObject& Spawn(const GameObject& original, Vector3 position, float rotation = 0.0f);
    /// Takes a spawned instance out of play at once (deactivated, detached, its handles stale) and
    /// keeps it for the next Spawn. An object that did not come from Spawn is destroyed instead; one
    /// already waiting in the pool is left as it is, and a Destroy asked for before is dropped.
    void Recycle(GameObject& instance);
    /// A new copy of `original` that the pool does not keep.
    GameObject& Instantiate(const GameObject& original, Vector3 position, float rotation = 0.0f);
    /// Recycled instances waiting for reuse.
    std::size_t PooledCount() const;
    /// Makes copies of `original` ahead of play until the pool keeps `count` of them (in play or
    /// waiting), and sizes the lookup indexes and frame lists for them, so that up to `count` at once
    /// spawn without allocating. They wait behind the recycled instances: a spawn takes one only
    /// where it would otherwise have made a copy, so play goes exactly as it would without them.
    /// `prepare` sees each copy made, to give it room it will need in play.
    void Prewarm(const GameObject& original, std::size_t count,
                 const std::function<void(GameObject&)>& prepare = nullptr);
    /// Sizes the lookup indexes and frame lists for any one of `trees` (with what is below it) coming
    /// into play on top of what they hold now, so that switching on one at a time later (the turns of
    /// a level, kept inactive at load) allocates nothing.
    void ReserveLookups(const std::vector<const GameObject*>& trees);
    /// Instances of `original` the pool has made and still keeps, in play or waiting.
    std::size_t InstanceCount(const GameObject& original) const;

    // --- Building scenes ---
    /// While a build is open, Awake and OnEnable of new objects wait until it closes, so a builder can
    /// fill in fields first (as a scene file would). Builds nest.
    void BeginBuild();
    void EndBuild();

    // --- The frame ---
    /// Runs one frame of `realDt` real seconds (see the order above).
    void Frame(double realDt);

    // --- UI layout ---
    /// Asks for a layout at step 6 of the next frame (RectTransforms and layout groups call it).
    void InvalidateLayout() { layoutDirty_ = true; }
    /// Lays out the UI now, and not again until something changes.
    void LayoutNow();
    /// How many layouts have run (for checking that an unchanged screen costs nothing).
    std::uint64_t LayoutCount() const { return layoutCount_; }

    // --- Services ---
    Clock& Time() { return clock_; }
    InputState& Input() { return input_; }
    Physics2D& Physics() { return physics_; }
    PreferenceStore& Prefs() { return *prefs_; }
    engine::Random& Random() { return random_; }
    engine::Log& Log() { return log_; }
    SceneManager& Scenes() { return scenes_; }
    engine::Camera& Camera() { return camera_; }
    /// The device interfaces and services; plug a platform in with Platform().Use(...).
    engine::Platform& Platform() { return platform_; }
    RoutineScheduler& Routines() { return routines_; }
    /// Draws each frame when set (none in headless runs).
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* GetRenderer() const { return renderer_; }
    /// Where audio sources send their sounds (none: silent).
    void SetAudioBackend(AudioBackend* backend) { audio_ = backend; }
    AudioBackend* GetAudioBackend() const { return audio_; }

    /// Active objects (for tests and the state hash).
    std::size_t ActiveObjectCount() const { return activeCount_; }
    /// Objects the last frame step's walk (step 4) looked at, active or not (for tests).
    std::size_t WalkVisits() const { return walkVisits_; }
    /// Objects alive in the world, active or not, templates and pooled instances included.
    std::size_t ObjectCount() const { return liveCount_; }

    // Registries of engine components that systems walk (engine use).
    std::vector<Button*>& ActiveButtons() { return buttons_; }
    /// The button with the keys' focus (null: none), and whether the focus is shown.
    Button*& FocusButton() { return focusButton_; }
    bool& FocusShown() { return focusShown_; }
    std::vector<Animator*>& ActiveAnimators() { return animators_; }
    std::vector<Canvas*>& ActiveCanvases() { return canvases_; }
    /// Pointer clicks on buttons so far, and the object name of the last button clicked (a run
    /// reports which button a scripted press reached).
    std::uint64_t ClickCount() const { return clickCount_; }
    const std::string& LastClicked() const { return clickedName_; }
    /// Button routing notes the button it clicks (engine use).
    void NoteClick(const GameObject& button) {
        clickedName_ = button.Name();
        ++clickCount_;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    GameObject& NewObject(std::string_view name, GameObject* parent, bool isTemplate);
    void Attached(GameObject& object, Component& component);
    void RefreshActive(GameObject& top);
    void OnBecameActive(GameObject& object);
    void OnBecameInactive(GameObject& object);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void Index(GameObject& object, bool add);
    void IndexType(Component& c, bool add);
    void RenameIndexed(GameObject& object, std::string_view newName, bool tag);
    void AddRoot(GameObject& object);
    void PlaceRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    struct Room;
    /// Gives back what Reserve() set aside beyond what is held (a scene load starts afresh).
    void ReleaseReserves();
    void Reserve(const Room& room, std::size_t copies);
    void SetActiveInHierarchy(GameObject& object, bool active);
    void ListActiveRoot(GameObject& object, bool add);
    void FreeDestroyed();
    void RunStarts();
    template <class Call>
    void WalkActive(Call call);
    void ProcessPointer();
    void PerformSceneLoad(int buildIndex);
    // Takes the renderer's drawing size into the camera before the layout step.
    void FollowDrawingSize();
    GameObject& CloneTree(const GameObject& original, const GameObject* poolTemplate);
    bool ResetFromTemplate(GameObject& instance, const GameObject& original);
    void Retire(GameObject& object);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>>;

    // Services first: objects' callbacks use them while being torn down.
    engine::Log log_;
    Clock clock_;
    InputState input_;
    engine::Random random_;
    std::unique_ptr<PreferenceStore> prefs_;
    engine::Platform platform_;
    engine::Camera camera_;
    Renderer* renderer_ = nullptr;
    AudioBackend* audio_ = nullptr;
    SceneManager scenes_;
    Physics2D physics_;
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<GameObject>> slab_;  // every object ever made; memory is reused, never freed
    std::vector<GameObject*> freeObjects_;
    // By rootOrder_; read as vectors, they close their holes first (hence mutable).
    mutable RootList roots_{&GameObject::rootSlot_, &GameObject::rootListed_};
    mutable RootList activeRoots_{&GameObject::activeRootSlot_, &GameObject::activeRootListed_};
    std::uint64_t nextRootOrder_ = 0;
    NameIndex byName_;
    NameIndex byTag_;
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    struct Pool {
        // Recycled instances on top (the next spawn takes the last), those made ahead beneath them.
        std::vector<GameObject*> waiting;
        std::size_t made = 0;  // alive instances of the template, in play or waiting
    };
    std::unordered_map<const GameObject*, Pool> pools_;
    std::vector<Component*> startQueue_;
    std::vector<ObjectRef> destroyQueue_;
    std::vector<GameObject*> retired_;                   // destroyed this frame, freed at its end
    std::vector<std::unique_ptr<Component>> graveyard_;  // their components, likewise
    // Per nesting depth of activation changes; a deque, so a callback that nests deeper never moves
    // the list an outer cascade is still calling out.
    std::deque<std::vector<GameObject*>> scratch_;
    static constexpr std::size_t kReservedNesting = 4;  // levels of scratch_ sized ahead
    std::vector<Component*> walk_;
    std::vector<std::pair<const GameObject*, GameObject*>>
        clonePairs_;  // template object -> copy, during a spawn
    int activationDepth_ = 0;
    int buildDepth_ = 0;
    std::uint64_t buildSerial_ = 0;
    std::vector<GameObject*> built_;
    std::vector<Button*> buttons_;
    std::string clickedName_;
    std::uint64_t clickCount_ = 0;
    Button* focusButton_ = nullptr;
    bool focusShown_ = false;
    std::vector<Animator*> animators_;
    std::vector<Canvas*> canvases_;
    std::vector<Animator*> animatorWalk_;
    ObjectRef dragTarget_;
    std::size_t activeCount_ = 0;
    std::size_t liveCount_ = 0;
    std::size_t walkVisits_ = 0;
    bool inWalk_ = false;
    bool layoutDirty_ = false;
    std::uint32_t layoutCameraRevision_ = 0;
    std::uint64_t layoutCount_ = 0;
};

}  // namespace engine
