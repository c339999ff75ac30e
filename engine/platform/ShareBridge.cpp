/*
 * Looks up an intent's extras without adding the missing ones, and builds a chooser around its own
 * copy of the target, so later changes to the original do not reach the chooser.
 */
#include "engine/platform/ShareBridge.h"

namespace engine {

std::string Intent::Text(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
}

Uri Intent::UriExtra(std::string_view key) const {
    auto it = uris_.find(key);
    return it == uris_.end() ? Uri{} : it->second;
}

Intent Intent::createChooser(const Intent& target, std::string_view title) {
    Intent chooser;
    chooser.setAction(ACTION_CHOOSER);
    chooser.putExtra(EXTRA_TITLE, title);
    chooser.target_ = std::make_shared<const Intent>(target);
    return chooser;
}

}  // namespace engine
