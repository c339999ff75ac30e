/*
 * Keeps the list of scenes and records load requests, which World::Frame carries out at the end of
 * a frame.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/World.h"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    scenes_.push_back(Scene{std::move(name), std::move(builder)});
}

void SceneManager::AddAlias(std::string alias, std::string name) {
    // Resolved now, so the scene must already be registered; an unknown name adds no alias.
    int index = Resolve(name);
    if (index >= 0) aliases_.emplace_back(std::move(alias), index);
}

int SceneManager::Resolve(std::string_view name) const {
    // Scene names are tried before aliases, so an alias equal to a scene name is not reached.
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return int(i);
    for (auto& [alias, index] : aliases_)
        if (alias == name) return index;
    return -1;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    return Resolve(name);
}

void SceneManager::LoadScene(std::string_view name) {
    int index = Resolve(name);
    if (index < 0) {
        world_->Log().Debug("scene load refused: no scene named \"", name, "\"");
        return;
    }
    // One slot holds the request, so the last one in a frame wins.
    pending_ = index;
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        world_->Log().Debug("scene load refused: no scene at build index ", buildIndex);
        return;
    }
    pending_ = buildIndex;
}

const AsyncLoad& SceneManager::LoadSceneAsync(std::string_view name) {
    int index = Resolve(name);
    // The record is reset even for an unknown name, which then stays at progress 0 and not done.
    async_ = AsyncLoad{std::string(name), 0.0f, false};
    if (index < 0) {
        world_->Log().Debug("scene load refused: no scene named \"", name, "\"");
        return async_;
    }
    // An alias is replaced by the scene's own name.
    async_.scene = scenes_[std::size_t(index)].name;
    asyncActive_ = true;
    asyncFramesLeft_ = 3;  // the load completes over the next frames, reporting progress on the way
    return async_;
}

}  // namespace engine
