#include "game/screens/GameMaster.h"

void GameMaster::Awake() {
    // KeepFirst marks the recorded copy to survive and destroys any other.
    instance.KeepFirst(*this);
}
