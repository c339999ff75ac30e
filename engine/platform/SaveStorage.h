#pragma once
// Whether the device keeps the saves, where that is in doubt: a browser may clear a page's storage
// to free space unless it promised the page to keep it, and a page in private browsing keeps
// nothing. A desktop's save file is simply there, and its runs have no such service.

namespace engine {

class SaveStorage {
public:
    enum class Kept {
        Asking,        // the device has not answered yet
        Kept,          // kept until the player clears it
        MayBeCleared,  // saved, but the device may clear it when short of space
        NotSaved,      // nothing is saved this run (progress lives in memory)
    };
    virtual ~SaveStorage() = default;
    virtual Kept SavesKept() const = 0;
};

}  // namespace engine
