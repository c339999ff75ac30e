#pragma once
// Scenes by name and build index. A load takes effect at the end of the frame in which it was asked
// for: every object not marked to survive scene loads is destroyed, then the new scene is built.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

/// Progress of an asynchronous scene load: it completes over later frames.
struct AsyncLoad {
    std::string scene;
    /// 0 to 1; reaches 1 in the frame the scene is built.
    float progress = 0.0f;
    bool isDone = false;
};

/// The build's scenes and the pending load.
class SceneManager {
public:
    /// Builds a scene's objects into the world.
    using Builder = std::function<void(World&)>;

    /// Adds a scene at the next build index.
    void Register(std::string name, Builder builder);
    /// Lets `alias` load the scene `name` (same build index).
    void AddAlias(std::string alias, std::string name);
    /// Build index of a scene name or alias, or -1.
    int BuildIndexOf(std::string_view name) const;
    int SceneCount() const { return int(scenes_.size()); }
    const std::string& SceneName(int buildIndex) const { return scenes_[std::size_t(buildIndex)].name; }

    /// Asks for a scene by name; unknown names are logged and ignored.
    void LoadScene(std::string_view name);
    /// Asks for a scene by build index; out-of-range indexes are logged and ignored.
    void LoadScene(int buildIndex);
    /// Starts an asynchronous load; the returned record stays valid until the load completes and the next one starts.
    const AsyncLoad& LoadSceneAsync(std::string_view name);

    /// The scene now built (empty before the first load).
    const std::string& ActiveSceneName() const { return activeName_; }
    int ActiveSceneBuildIndex() const { return activeIndex_; }
    /// A load has been asked for and not yet done.
    bool LoadPending() const { return pending_ >= 0; }

private:
    friend class World;
    struct Scene {
        std::string name;
        Builder builder;
    };
    int Resolve(std::string_view name) const;

    std::vector<Scene> scenes_;
    std::vector<std::pair<std::string, int>> aliases_;
    World* world_ = nullptr;
    int pending_ = -1;
    int asyncFramesLeft_ = 0;
    bool asyncActive_ = false;
    AsyncLoad async_;
    std::string activeName_;
    int activeIndex_ = -1;
};

}  // namespace engine
