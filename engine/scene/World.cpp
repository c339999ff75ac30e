#include "engine/scene/World.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ClassField.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace engine {

World::World(WorldConfig config)
    : random_(config.seed), prefs_(std::make_unique<PreferenceStore>(config.preferencesFile, &log_)) {
    // Class-wide fields outlive a World, so they are emptied when one starts and again when it
    // ends.
    ClassFields::ResetAll();
    scenes_.world_ = this;
}

World::~World() {
    // Routines go first, while the objects that own them still have their components.
    routines_.Clear();
    // Tear down without callbacks into a half-destroyed world: components are simply deleted.
    for (auto& o : slab_) {
        o->components_.clear();
    }
    graveyard_.clear();
    ClassFields::ResetAll();
}

// ---------------------------------------------------------------- objects

GameObject& World::NewObject(std::string_view name, GameObject* parent, bool isTemplate) {
    GameObject* o;
    if (!freeObjects_.empty()) {
        o = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        slab_.push_back(std::unique_ptr<GameObject>(new GameObject()));
        o = slab_.back().get();
    }
    std::uint32_t generation = o->generation_;
    o->world_ = this;
    o->name_.assign(name);
    o->tag_.clear();
    o->layer_ = 0;
    o->activeSelf_ = true;
    o->activeInHierarchy_ = false;
    o->survivesSceneLoad_ = false;
    o->isTemplate_ = isTemplate;
    o->alive_ = true;
    o->pendingDestroy_ = false;
    o->pooled_ = false;
    o->generation_ = generation;
    o->routineCount_ = 0;
    o->parent_ = nullptr;
    o->children_.clear();
    o->components_.clear();
    o->localPosition_ = {};
    o->localRotation_ = 0;
    o->localScale_ = Vector3::One();
    o->nameSlot_ = o->tagSlot_ = -1;
    o->rootOrder_ = 0;
    o->inRoots_ = false;
    o->rootSlot_ = o->activeRootSlot_ = -1;
    o->rootListed_ = o->activeRootListed_ = false;
    o->poolTemplate_ = nullptr;
    o->buildSerial_ = buildDepth_ > 0 ? buildSerial_ : 0;
    ++liveCount_;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        AddRoot(*o);
    }
    if (o->buildSerial_) built_.push_back(o);
    if (o->ParentActive()) SetActiveInHierarchy(*o, true);
    return *o;
}

GameObject& World::CreateObject(std::string_view name, GameObject* parent) {
    return NewObject(name, parent, false);
}
GameObject& World::CreateTemplate(std::string_view name) {
    return NewObject(name, nullptr, true);
}

void World::AddRoot(GameObject& o) {
    if (o.inRoots_) return;
    o.rootOrder_ = ++nextRootOrder_;
    // A new order: whatever place it had before is not its place now.
    o.rootSlot_ = o.activeRootSlot_ = -1;
    PlaceRoot(o);
}

void World::PlaceRoot(GameObject& o) {
    if (o.inRoots_) return;
    o.inRoots_ = true;
    roots_.Add(o);
    if (o.activeInHierarchy_) ListActiveRoot(o, true);
}

void World::RemoveRoot(GameObject& o) {
    if (!o.inRoots_) return;
    if (o.activeInHierarchy_) ListActiveRoot(o, false);
    o.inRoots_ = false;
    roots_.Remove(o);
}

void World::ListActiveRoot(GameObject& o, bool add) {
    // Newcomers have the latest order and go on the end; a reused instance goes back to its place.
    if (add)
        activeRoots_.Add(o);
    else
        activeRoots_.Remove(o);
}

// Changes state without callbacks. Callers must pass a real change, since a repeat would list the
// object twice and throw off activeCount_.
void World::SetActiveInHierarchy(GameObject& o, bool active) {
    o.activeInHierarchy_ = active;
    Index(o, active);
    if (o.inRoots_) ListActiveRoot(o, active);
}

void World::Attached(GameObject& o, Component& c) {
    // On an inactive object the component simply waits: OnBecameActive wakes it with the others.
    if (!o.activeInHierarchy_) return;
    if (buildDepth_ > 0 && o.buildSerial_ == buildSerial_) return;  // the build's end wakes it
    ActivateComponent(c);
}

// Each object stores its slot in its bucket, so removal needs no search: the last entry fills the
// gap. Taking A out of [A, B, C] leaves [C, B], so buckets do not keep creation order.
void World::Index(GameObject& o, bool add) {
    auto put = [&](NameIndex& index, const std::string& key, std::int32_t& slot) {
        if (add) {
            auto& bucket = index[key];
            slot = std::int32_t(bucket.size());
            bucket.push_back(&o);
        } else if (slot >= 0) {
            // A slot of 0 or more means the bucket exists, provided the key text has not changed
            // since the object was added.
            auto& bucket = index.find(key)->second;
            GameObject* last = bucket.back();
            bucket[std::size_t(slot)] = last;
            (&index == &byName_ ? last->nameSlot_ : last->tagSlot_) = slot;
            bucket.pop_back();
            // Cleared last, because the entry moved into the gap may be this same object, whose
            // slot was just written.
            slot = -1;
        }
    };
    put(byName_, o.name_, o.nameSlot_);
    // Untagged objects stay out of the tag index.
    if (!o.tag_.empty()) put(byTag_, o.tag_, o.tagSlot_);
    if (add)
        ++activeCount_;
    else
        --activeCount_;
}

void World::RenameIndexed(GameObject& o, std::string_view text, bool tag) {
    bool indexed = o.activeInHierarchy_;
    // Removal looks up the bucket by the old text, so it must come before the assignment. Going
    // out and in again puts the object at the end of both its name and tag buckets, which can
    // change what Find returns.
    if (indexed) Index(o, false);
    (tag ? o.tag_ : o.name_).assign(text);
    if (indexed) Index(o, true);
}

void World::IndexType(Component& c, bool add) {
    // Keyed by the component's exact class, so a derived component is not listed under its base.
    // Removal fills the gap with the last entry, as Index does.
    auto& bucket = byType_[std::type_index(typeid(c))];
    if (add) {
        c.typeSlot_ = std::int32_t(bucket.size());
        bucket.push_back(&c);
    } else if (c.typeSlot_ >= 0) {
        Component* last = bucket.back();
        bucket[std::size_t(c.typeSlot_)] = last;
        last->typeSlot_ = c.typeSlot_;
        bucket.pop_back();
        c.typeSlot_ = -1;
    }
}

GameObject* World::Find(std::string_view name) const {
    auto it = byName_.find(name);
    // Emptied buckets stay in the map, hence the second test. Among objects of the same name this
    // gives the first in the bucket, which need not be the oldest.
    return it == byName_.end() || it->second.empty() ? nullptr : it->second.front();
}

GameObject* World::FindWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() || it->second.empty() ? nullptr : it->second.front();
}

int World::CountWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? 0 : int(it->second.size());
}

// Returns the live bucket, not a copy: activating, deactivating or retagging an object during a
// loop over it changes the list.
const std::vector<GameObject*>& World::FindAllWithTag(std::string_view tag) const {
    static const std::vector<GameObject*> none;
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? none : it->second;
}

// ---------------------------------------------------------------- activation

void World::RefreshActive(GameObject& top) {
    // Each nesting level has its own list, because a callback below may switch other objects and
    // enter here again while this level is still going through its own.
    if (std::size_t(activationDepth_) >= scratch_.size()) scratch_.emplace_back();
    auto& changed = scratch_[std::size_t(activationDepth_)];
    changed.clear();
    ++activationDepth_;
    // First settle every affected object's state and index, then call out, so callbacks see a
    // consistent hierarchy.
    auto settle = [&](auto& self, GameObject& o) -> void {
        // A parent is settled before its children, as ParentActive reads the parent's new state.
        // If an object's result is unchanged, nothing below it can change either, so the walk
        // stops there.
        bool now = o.alive_ && o.activeSelf_ && o.ParentActive();
        if (now == o.activeInHierarchy_) return;
        SetActiveInHierarchy(o, now);
        changed.push_back(&o);
        for (GameObject* child : o.children_) self(self, *child);
    };
    settle(settle, top);
    for (std::size_t i = 0; i < changed.size(); ++i) {
        // The state is read again here, since an earlier callback may have switched the object
        // back. Its components were then handled by the nested call, and their active_ flags make
        // a second call do nothing.
        GameObject& o = *changed[i];
        if (!o.alive_) continue;
        if (o.activeInHierarchy_)
            OnBecameActive(o);
        else
            OnBecameInactive(o);
    }
    --activationDepth_;
}

void World::OnBecameActive(GameObject& o) {
    if (buildDepth_ > 0 && o.buildSerial_ == buildSerial_) return;
    // The object's state is tested before each component, so if one switches the object off, those
    // after it are not woken.
    for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i)
        ActivateComponent(*o.components_[i]);
}

void World::OnBecameInactive(GameObject& o) {
    // Routines are cancelled before the components get OnDisable.
    routines_.CancelOwnedBy(o);
    for (std::size_t i = 0; i < o.components_.size() && !o.activeInHierarchy_; ++i)
        DeactivateComponent(*o.components_[i]);
}

// Runs Awake once per life, even for a disabled component, and OnEnable at each switch to active.
// Calling it again is harmless, because the flags record what has been done.
void World::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so an activation from inside Awake does not run it a second time.
        c.awoken_ = true;
        c.Awake();
        // Awake may have switched its own object off. It may also have enabled this component
        // through a nested call, which the active_ test below catches.
        if (!c.owner_->activeInHierarchy_) return;
    }
    if (!c.enabled_ || c.active_) return;
    c.active_ = true;
    IndexType(c, true);
    // A component switched off and on before its Start is still queued once.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    c.OnEnable();
}

void World::DeactivateComponent(Component& c) {
    // Without OnEnable there is no OnDisable. A queued Start stays in the queue, and RunStarts
    // passes over it while the component is inactive.
    if (!c.active_) return;
    c.active_ = false;
    IndexType(c, false);
    c.OnDisable();
}

// ---------------------------------------------------------------- building

void World::BeginBuild() {
    // Only the outermost build takes a new serial; nested ones join it, and their objects wake
    // when the outermost ends.
    if (buildDepth_++ == 0) {
        ++buildSerial_;
        built_.clear();
    }
}

void World::EndBuild() {
    // A call without a matching BeginBuild is ignored, and closing a nested build only lowers the
    // depth.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Wake in creation order: a builder makes parents before their children.
    std::vector<GameObject*> built;
    // Taken out of the member first, because a callback below may start a build of its own, which
    // clears and refills built_.
    built.swap(built_);
    const std::uint64_t serial = buildSerial_;
    for (GameObject* o : built) o->buildSerial_ = 0;
    // Laid out before waking, so a component's OnEnable reads its screen where it is shown; again
    // after, for what the waking switched on or off.
    if (layoutDirty_) LayoutNow();
    // Objects destroyed or switched off during the build or by an earlier callback are passed
    // over.
    for (GameObject* o : built)
        if (o->alive_ && o->activeInHierarchy_) OnBecameActive(*o);
    (void)serial;
    if (layoutDirty_) LayoutNow();
}

void World::LayoutNow() {
    // The flag and the camera revision are recorded before the run, so a change made during it
    // still shows as pending afterwards.
    layoutDirty_ = false;
    layoutCameraRevision_ = camera_.Revision();
    ++layoutCount_;
    UiLayout::Run(*this);
}

// ---------------------------------------------------------------- destruction

void World::Destroy(GameObject& o) {
    if (!o.alive_ || o.pendingDestroy_) return;
    o.pendingDestroy_ = true;
    // Queued as a reference, so an object that is recycled or destroyed before the end of the
    // frame no longer matches its entry and is left alone. Until then it stays alive and active.
    destroyQueue_.emplace_back(&o);
}

// Runs OnDisable through the deactivation, then OnDestroy, then unlinks the tree and retires it.
// The object counts as alive until Retire, so references to it still work inside those callbacks.
void World::DestroyImmediate(GameObject& o) {
    if (!o.alive_) return;
    if (o.activeSelf_) {
        o.activeSelf_ = false;
        RefreshActive(o);
    }
    auto destroyed = [&](auto& self, GameObject& node) -> void {
        // OnDestroy pairs with Awake, so a component that never woke is skipped, while one that
        // woke and is now inactive still gets it.
        for (std::size_t i = 0; i < node.components_.size(); ++i)
            if (node.components_[i]->awoken_) node.components_[i]->OnDestroy();
        for (std::size_t i = 0; i < node.children_.size(); ++i) self(self, *node.children_[i]);
    };
    destroyed(destroyed, o);
    if (o.parent_) {
        auto& s = o.parent_->children_;
        // Unlinked before Retire, which clears a node's own child list but does not touch its
        // parent's.
        s.erase(std::find(s.begin(), s.end(), &o));
        o.parent_ = nullptr;
    } else {
        RemoveRoot(o);
    }
    Retire(o);
}

// Ends the life of a whole subtree without callbacks: components go to the graveyard, pool records
// are corrected and references go stale. The memory is only parked here.
void World::Retire(GameObject& o) {
    for (GameObject* child : o.children_) Retire(*child);
    o.children_.clear();
    routines_.CancelOwnedBy(o);
    if (dragTarget_ == &o) dragTarget_ = nullptr;
    for (auto& c : o.components_) {
        // The entry is nulled, not erased, because RunStarts may be going through the queue by
        // index and erasing would make it skip the next one.
        if (c->startQueued_)
            std::replace(startQueue_.begin(), startQueue_.end(), c.get(), static_cast<Component*>(nullptr));
        // Kept until FreeDestroyed, since the component may be the one whose callback is running,
        // and walk_ may still point to it.
        graveyard_.push_back(std::move(c));
    }
    o.components_.clear();
    if (o.poolTemplate_) {
        auto it = pools_.find(o.poolTemplate_);
        if (it != pools_.end()) {
            // Off the waiting list, so that Spawn cannot hand out a dead instance; made drops
            // because it counts instances both waiting and in play.
            if (o.pooled_) std::erase(it->second.waiting, &o);
            if (it->second.made > 0) --it->second.made;
        }
    }
    {  // usually a template, but any object can be spawned from: its pool goes with it
        auto it = pools_.find(&o);
        if (it != pools_.end()) {
            // The pool is removed before its instances are destroyed, and their link is cut, so
            // their own Retire does not touch the list being walked here.
            auto instances = std::move(it->second.waiting);
            pools_.erase(it);
            for (GameObject* instance : instances) {
                instance->poolTemplate_ = nullptr;
                DestroyImmediate(*instance);
            }
        }
    }
    o.alive_ = false;
    // References taken so far now read as gone. Past 4294967295 the counter wraps to 0, which
    // belongs to empty references, so it moves on to 1.
    ++o.generation_;
    if (o.generation_ == 0) o.generation_ = 1;
    --liveCount_;
    // Not free for reuse yet: pointers held during this frame can still read alive_ as false
    // instead of finding a new object.
    retired_.push_back(&o);
}

void World::FreeDestroyed() {
    // By index with the size read each time, so a Destroy called from an OnDestroy is carried out
    // in this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i].Get()) DestroyImmediate(*o);
    destroyQueue_.clear();
    // Components are deleted before their objects become available for reuse. This deletes code
    // that may have asked for the destruction, so it must not run from inside a component's
    // callback.
    graveyard_.clear();
    for (GameObject* o : retired_) freeObjects_.push_back(o);
    retired_.clear();
}

// ---------------------------------------------------------------- the pool

namespace {
class TreeMap final : public CloneMap {
public:
    // The world's own list, reused from spawn to spawn so that a spawn allocates nothing.
    explicit TreeMap(std::vector<std::pair<const GameObject*, GameObject*>>& storage) : pairs(storage) {
        // The storage is shared, so a second map would wipe the first: no copy may begin while
        // another is being filled or read.
        pairs.clear();
    }
    std::vector<std::pair<const GameObject*, GameObject*>>& pairs;
    GameObject* Map(const GameObject* source) const override {
        for (auto& [from, to] : pairs)
            if (from == source) return to;
        return nullptr;
    }
};
}  // namespace

GameObject& World::CloneTree(const GameObject& original, const GameObject* poolTemplate) {
    // Copies a tree in two passes, objects and then components, and leaves it switched off. The
    // caller places the root and activates it.
    TreeMap map(clonePairs_);
    // Objects first, inactive, so every reference has its counterpart before components are copied.
    auto make = [&](auto& self, const GameObject& src, GameObject* parent) -> GameObject& {
        GameObject& dst = NewObject(src.name_, parent, false);
        // The root is held off until the caller switches it on; children keep the flags of their
        // source.
        dst.activeSelf_ = parent ? src.activeSelf_ : false;
        if (dst.activeInHierarchy_) SetActiveInHierarchy(dst, false);  // nothing of a copy is active yet
        dst.tag_ = src.tag_;
        dst.layer_ = src.layer_;
        dst.localPosition_ = src.localPosition_;
        dst.localRotation_ = src.localRotation_;
        dst.localScale_ = src.localScale_;
        map.pairs.emplace_back(&src, &dst);
        for (const GameObject* child : src.children_) self(self, *child, &dst);
        return dst;
    };
    GameObject& root = make(make, original, nullptr);
    root.poolTemplate_ = poolTemplate;
    // Counted only for pooled copies. One from Instantiate has no template recorded, so Recycle
    // destroys it.
    if (poolTemplate) ++pools_[poolTemplate].made;
    // From here, copying an ObjectRef looks up this map: a reference to a child of the original
    // becomes one to the matching child of the copy.
    CloneMap::Scope scope(map);
    for (auto& [src, dst] : map.pairs)
        for (auto& c : src->components_) {
            std::unique_ptr<Component> copy = c->Clone();
            copy->owner_ = dst;
            // Components keep the order of the source, so the index inside a remapped Ref names
            // the matching component. Attach is bypassed, as nothing may wake yet.
            copy->index_ = std::uint32_t(dst->components_.size());
            dst->components_.push_back(std::move(copy));
        }
    return root;
}

// Makes a waiting instance like its template again without new objects. The first pass only
// compares shapes, so on false the instance has not been altered.
bool World::ResetFromTemplate(GameObject& instance, const GameObject& original) {
    TreeMap map(clonePairs_);
    bool same = true;
    auto pair = [&](auto& self, const GameObject& src, GameObject& dst) -> void {
        if (!same) return;
        if (src.children_.size() != dst.children_.size() ||
            src.components_.size() != dst.components_.size()) {
            same = false;
            return;
        }
        for (std::size_t i = 0; i < src.components_.size(); ++i) {
            const Component& a = *src.components_[i];
            const Component& b = *dst.components_[i];
            // Types are compared place by place, because the second pass assigns each component
            // from the one at the same index.
            if (typeid(a) != typeid(b)) same = false;
        }
        map.pairs.emplace_back(&src, &dst);
        for (std::size_t i = 0; i < src.children_.size(); ++i)
            self(self, *src.children_[i], *dst.children_[i]);
    };
    pair(pair, original, instance);
    if (!same) return false;  // the game reshaped it while in play: make a fresh copy instead
    CloneMap::Scope scope(map);
    for (auto& [src, dst] : map.pairs) {
        // The root keeps its own flag, which is off while it waits; otherwise the SetActive(true)
        // in Spawn would see no change and wake nothing.
        if (dst != &instance) dst->activeSelf_ = src->activeSelf_;
        if (dst->name_ != src->name_) dst->name_ = src->name_;  // inactive: no index to update
        dst->tag_ = src->tag_;
        dst->layer_ = src->layer_;
        dst->localPosition_ = src->localPosition_;
        dst->localRotation_ = src->localRotation_;
        dst->localScale_ = src->localScale_;
        // A mark to survive scene loads belongs to the earlier life and is dropped.
        dst->survivesSceneLoad_ = false;
        for (std::size_t i = 0; i < src->components_.size(); ++i) {
            Component& c = *dst->components_[i];
            c.AssignFrom(*src->components_[i]);
            // Cleared so that Awake and Start run again in the new life. startQueued_ is left
            // alone: an entry still in the queue from before serves for this Start, and a second
            // one is not added.
            c.awoken_ = false;
            c.started_ = false;
        }
    }
    return true;
}

GameObject& World::Spawn(const GameObject& original, Vector3 position, float rotation) {
    Pool& pool = pools_[&original];
    GameObject* instance = nullptr;
    while (!pool.waiting.empty() && !instance) {
        // The instance recycled last is taken first.
        GameObject* candidate = pool.waiting.back();
        pool.waiting.pop_back();
        candidate->pooled_ = false;
        if (!candidate->alive_) continue;
        if (ResetFromTemplate(*candidate, original)) {
            instance = candidate;
        } else {
            // With the link cut, Retire does not lower the count as well, so it is lowered here by
            // hand.
            candidate->poolTemplate_ = nullptr;
            --pool.made;
            DestroyImmediate(*candidate);
        }
    }
    if (!instance) {
        instance = &CloneTree(original, &original);
    } else if (instance->rootOrder_ == 0) {
        AddRoot(*instance);  // made ahead: it steps from now on, as a copy made now would
    } else {
        PlaceRoot(*instance);  // back to where it stepped before it was recycled
    }
    // Placed before activation, so Awake and OnEnable see the final position. The instance is a
    // root, so local and world values are the same.
    instance->localPosition_ = position;
    instance->localRotation_ = rotation;
    instance->SetActive(true);
    return *instance;
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, float rotation) {
    GameObject& instance = CloneTree(original, nullptr);
    instance.localPosition_ = position;
    instance.localRotation_ = rotation;
    instance.SetActive(true);
    return instance;
}

void World::Recycle(GameObject& instance) {
    if (!instance.alive_ || instance.pooled_) return;  // twice in a frame (two hits) is once
    if (!instance.poolTemplate_) {
        DestroyImmediate(instance);
        return;
    }
    auto it = pools_.find(instance.poolTemplate_);
    if (it == pools_.end()) {  // its template is gone
        DestroyImmediate(instance);
        return;
    }
    // OnDisable runs here, while references to this life still work; they go stale further down.
    instance.SetActive(false);
    // An instance waiting under some parent would be destroyed along with it. Becoming a root
    // gives it a new order, so it does not return to an earlier place in the walk.
    if (instance.parent_) instance.SetParent(nullptr, false);
    RemoveRoot(instance);  // off every walk while it waits; its order stays with it
    // Every handle to the instance or its children now reads "gone".
    // A Destroy asked for this incarnation must not fall on the next one either (its queue entry is
    // stale now; the flag would make the next incarnation's Destroy a no-op).
    auto bump = [&](auto& self, GameObject& o) -> void {
        ++o.generation_;
        if (o.generation_ == 0) o.generation_ = 1;
        o.pendingDestroy_ = false;
        for (GameObject* child : o.children_) self(self, *child);
    };
    bump(bump, instance);
    instance.pooled_ = true;
    it->second.waiting.push_back(&instance);
}

std::size_t World::PooledCount() const {
    std::size_t n = 0;
    for (auto& [t, pool] : pools_) n += pool.waiting.size();
    return n;
}

std::size_t World::InstanceCount(const GameObject& original) const {
    // Counts instances in play as well as those waiting.
    auto it = pools_.find(&original);
    return it == pools_.end() ? 0 : it->second.made;
}

// What a tree brings into play: its entries in each lookup index and in the lists a frame fills.
struct World::Room {
    std::unordered_map<std::string, std::size_t> names, tags;
    std::unordered_map<std::type_index, std::size_t> types;
    std::size_t objects = 0, components = 0, animators = 0;

    void Add(const GameObject& o) {
        // Counts the tree's entries per key: two children with the same name make that name's
        // count 2.
        ++names[o.name_];
        if (!o.tag_.empty()) ++tags[o.tag_];
        for (const auto& c : o.components_) {
            const Component& component = *c;  // typeid of a plain reference: nothing evaluated twice
            ++types[std::type_index(typeid(component))];
            if (const auto* animator = dynamic_cast<const Animator*>(&component)) {
                ++animators;
                animator->ReserveEndCalls();
            }
        }
        ++objects;
        components += o.components_.size();
        for (const GameObject* child : o.children_) Add(*child);
    }
    // As much as the larger of the two needs, key by key.
    void Widen(const Room& other) {
        // Takes the maximum, not the sum: counts of 2 and 3 under one key give 3.
        for (const auto& [key, n] : other.names) names[key] = std::max(names[key], n);
        for (const auto& [key, n] : other.tags) tags[key] = std::max(tags[key], n);
        for (const auto& [key, n] : other.types) types[key] = std::max(types[key], n);
        objects = std::max(objects, other.objects);
        components = std::max(components, other.components);
        animators = std::max(animators, other.animators);
    }
};

void World::ReleaseReserves() {
    // Reserve() adds to what is reserved already, which is right within a scene; across scene loads
    // it would pile up without end (a long session loading battle after battle kept growing).
    auto release = [](auto& list) { list.shrink_to_fit(); };
    for (auto& [name, list] : byName_) release(list);
    for (auto& [tag, list] : byTag_) release(list);
    for (auto& [type, list] : byType_) release(list);
    roots_.ShrinkToFit();
    activeRoots_.ShrinkToFit();
    walk_.clear();
    release(walk_);
    release(startQueue_);
    release(animators_);
    animatorWalk_.clear();
    release(animatorWalk_);
    for (auto& changed : scratch_) {
        changed.clear();
        release(changed);
    }
}

void World::ReserveLookups(const std::vector<const GameObject*>& trees) {
    Room room;
    for (const GameObject* tree : trees) {
        Room one;
        one.Add(*tree);
        room.Widen(one);
    }
    // Leaves room for any one of the trees at a time, not for all of them together.
    Reserve(room, 1);
}

void World::Reserve(const Room& room, std::size_t copies) {
    // What play holds when they are all in it at once: their entries in the lookup indexes, the
    // roots, and the lists a frame fills.
    auto grow = [copies](auto& list, std::size_t each) { list.reserve(list.capacity() + copies * each); };
    for (const auto& [name, n] : room.names) grow(byName_[name], n);
    for (const auto& [tag, n] : room.tags) grow(byTag_[tag], n);
    for (const auto& [type, n] : room.types) grow(byType_[type], n);
    roots_.Reserve(copies);
    activeRoots_.Reserve(copies);
    grow(walk_, room.components);
    grow(startQueue_, room.components);
    grow(animators_, room.animators);
    animatorWalk_.reserve(animators_.capacity());
    // One copy switched on or off at a time lists its tree, and a callback of it may switch another
    // (a recycled chicken drops a coin) a few levels deep.
    while (scratch_.size() < kReservedNesting) scratch_.emplace_back();
    for (auto& changed : scratch_) changed.reserve(room.objects);
}

void World::Prewarm(const GameObject& original, std::size_t count,
                    const std::function<void(GameObject&)>& prepare) {
    if (!original.alive_) return;
    Pool& pool = pools_[&original];
    // The count is a total that includes instances in play: with 3 made and 10 asked for, 7 are
    // added.
    if (pool.made >= count) return;
    const std::size_t more = count - pool.made;
    std::vector<GameObject*> made;
    made.reserve(more);
    for (std::size_t i = 0; i < more; ++i) {
        GameObject& instance = CloneTree(original, &original);
        // Creation listed the copy as a root; while waiting it must not be in that list.
        RemoveRoot(instance);
        instance.rootOrder_ = 0;  // placed at its first spawn
        instance.pooled_ = true;
        if (prepare) prepare(instance);
        made.push_back(&instance);
    }
    // Put at the front, because Spawn takes from the back: instances that were already waiting are
    // used before these.
    pool.waiting.insert(pool.waiting.begin(), made.begin(), made.end());
    Room room;
    room.Add(original);
    Reserve(room, more);
}

// ---------------------------------------------------------------- the frame

template <class Call>
void World::WalkActive(Call call) {
    walk_.clear();
    walkVisits_ = 0;
    auto collect = [&](auto& self, GameObject& o) -> void {
        ++walkVisits_;
        if (!o.activeInHierarchy_) return;
        for (auto& c : o.components_)
            if (c->active_ && c->started_) walk_.push_back(c.get());
        for (GameObject* child : o.children_) self(self, *child);
    };
    activeRoots_.ForEach([&](GameObject& root) { collect(collect, root); });
    for (std::size_t i = 0; i < walk_.size(); ++i) {
        Component* c = walk_[i];
        // Checked again at each call: an earlier call may have deactivated, recycled or destroyed it.
        if (c->owner_ && c->owner_->alive_ && c->active_ && c->started_) call(*c);
    }
}

void World::RunStarts() {
    // The size is read each time, so a component activated by another's Start gets its own Start
    // in the same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        // Cleared even if Start is not run now, so that a later activation can queue the component
        // again.
        c->startQueued_ = false;
        if (c->owner_->alive_ && c->active_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    startQueue_.clear();
}

void World::ProcessPointer() {
    const bool onButton = Button::RoutePointer(*this);
    if (input_.GetMouseButtonDown(0)) {
        Vector3 p = camera_.ScreenToWorldPoint(input_.MousePosition());
        // A press taken by a button does not reach the colliders; a press on nothing clears the
        // earlier target.
        Collider2D* hit = onButton ? nullptr : physics_.OverlapPoint(Vector2(p.x, p.y));
        dragTarget_ = hit ? &hit->Object() : nullptr;
    }
    if (GameObject* target = dragTarget_.Get()) {
        // The second test covers a press and release within one frame, where the button is no
        // longer held: the target still gets one call.
        if (target->activeInHierarchy_ && (input_.GetMouseButton(0) || input_.GetMouseButtonDown(0)))
            for (std::size_t i = 0; i < target->components_.size(); ++i) {
                Component& c = *target->components_[i];
                if (c.active_) c.OnMouseDrag();
            }
    }
    // If the button went up and down again in this frame it is still held, and the target of the
    // new press is kept.
    if (input_.GetMouseButtonUp(0) && !input_.GetMouseButton(0)) dragTarget_ = nullptr;
}

void World::FollowDrawingSize() {
    int w = 0, h = 0;
    // A size of zero or less, or one equal to the camera's, changes nothing.
    if (renderer_ && renderer_->DrawingSize(w, h) && w > 0 && h > 0 &&
        (w != camera_.ScreenWidth() || h != camera_.ScreenHeight()))
        camera_.SetScreenSize(w, h);
}

void World::Frame(double realDt) {
    clock_.BeginFrame(realDt);
    input_.BeginFrame();
    ProcessPointer();
    input_.SettleSteering();

    for (int steps = 0; clock_.TakePhysicsStep(steps); ++steps) {
        clock_.inPhysicsStep_ = true;
        WalkActive([](Component& c) { c.FixedUpdate(); });
        physics_.Step(Clock::kFixedDeltaTime);
        clock_.inPhysicsStep_ = false;
        routines_.RunPhysicsStep(clock_);
    }

    RunStarts();
    WalkActive([](Component& c) { c.Update(); });
    // From a snapshot: an end handler that switches an animator off takes it out of the list, which
    // would shift the next one past the loop. Animators switched off since are skipped.
    animatorWalk_.assign(animators_.begin(), animators_.end());
    for (Animator* a : animatorWalk_)
        if (a->IsActiveAndEnabled())
            a->Advance(a->unscaledTime ? clock_.UnscaledDeltaTime() : clock_.DeltaTime());
    routines_.RunDue(clock_);

    FollowDrawingSize();
    if (layoutDirty_ || camera_.Revision() != layoutCameraRevision_) LayoutNow();
    if (renderer_) renderer_->Render(*this);
    routines_.RunEndOfFrame(clock_);
    FreeDestroyed();

    if (scenes_.pending_ >= 0) {
        int index = scenes_.pending_;
        scenes_.pending_ = -1;
        PerformSceneLoad(index);
    } else if (scenes_.asyncActive_ && --scenes_.asyncFramesLeft_ <= 0) {
        scenes_.asyncActive_ = false;
        PerformSceneLoad(scenes_.BuildIndexOf(scenes_.async_.scene));
        scenes_.async_.progress = 1.0f;
        scenes_.async_.isDone = true;
    } else if (scenes_.asyncActive_) {
        scenes_.async_.progress = std::min(0.9f, scenes_.async_.progress + 0.3f);
    }
}

void World::PerformSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes_.SceneCount()) return;
    // Destroy every root not marked to survive (templates included), newest first.
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots_.Members())
        if (!root->survivesSceneLoad_) doomed.push_back(root);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) DestroyImmediate(**it);
    // The pools of the templates that went took their instances along; what waits in a pool of a
    // template that stays goes unless it was marked to stay too.
    doomed.clear();
    for (auto& [original, pool] : pools_) {
        auto going = std::stable_partition(pool.waiting.begin(), pool.waiting.end(),
                                           [](const GameObject* i) { return i->survivesSceneLoad_; });
        for (auto it = going; it != pool.waiting.end(); ++it) {
            (*it)->poolTemplate_ = nullptr;
            --pool.made;
            doomed.push_back(*it);
        }
        pool.waiting.erase(going, pool.waiting.end());
    }
    for (GameObject* instance : doomed)
        if (instance->alive_) DestroyImmediate(*instance);  // freed memory is reused only below
    FreeDestroyed();
    ReleaseReserves();
    dragTarget_ = nullptr;
    scenes_.activeIndex_ = buildIndex;
    scenes_.activeName_ = scenes_.scenes_[std::size_t(buildIndex)].name;
    auto builder = scenes_.scenes_[std::size_t(buildIndex)].builder;
    BeginBuild();
    if (builder) builder(*this);
    EndBuild();
}

}  // namespace engine
