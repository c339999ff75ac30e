#include "game/screens/DonotDestroyOnLoad.h"

#include "engine/scene/GameObject.h"

void DonotDestroyOnLoad::Awake() {
    if (!instance.Get())
        instance = this;
    else if (instance.Get() != this)
        Destroy(Object());
    // Marked whatever the outcome: a copy on its way out goes at the end of the frame anyway.
    Object().DontDestroyOnLoad();
}
