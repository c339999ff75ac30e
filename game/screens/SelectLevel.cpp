/*
 * Opens the level map up to the newest open level and turns a press on a level into a stored
 * choice. OnEnable rebuilds the buttons, path pieces and decorations from the saved count of wins,
 * then has Mark place the selection. A press moves that selection, stores the index and trades the
 * back-key object for the shop panel; the next OnEnable turns the back key on again. lastIndex
 * ties these together: the newest level after enabling, then whichever was pressed last.
 */
#include "game/screens/SelectLevel.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Label.h"
#include "game/battle/Names.h"
#include "game/screens/ScreenActions.h"
#include "game/sound/Music.h"

namespace {
// Depth first: the object itself, then each child's whole subtree in order, until Child gives
// null.
engine::Label* FirstLabel(engine::GameObject& o) {
    if (auto* l = o.GetComponent<engine::Label>()) return l;
    for (int i = 0; engine::GameObject* c = o.Child(i); ++i)
        if (engine::Label* l = FirstLabel(*c)) return l;
    return nullptr;
}
}  // namespace

// Indexes start at 0, so the number of wins is also the index of the next level: 4 wins give 4,
// the fifth level.
int SelectLevel::NewestIndex(int totalLevelDone) {
    return std::clamp(totalLevelDone, 0, Scenes::kLevelCount - 1);
}

void SelectLevel::OnLockedLevel(int index) {
    screens::Refuse();
    if (index < 0 || std::size_t(index) >= btn_Level.size()) return;
    if (auto* b = btn_Level[std::size_t(index)].Get())
        if (auto* anim = b->Object().GetComponent<engine::Animator>()) anim->Play(kRefusedState);
}

void SelectLevel::OnEnable() {
    // Full speed, whatever a battle left: the finger that tapped a paused battle's HOME lifted over
    // the battle, which slows it as it leaves.
    Time().SetTimeScale(1.0f);
    if (Music* m = Music::THIS.Get()) m->PlayTrack(Tracks::LevelMap, false);
    lastIndex = NewestIndex(Prefs().GetInt(Keys::TotalLevelDone));
    // The scene may hold fewer buttons than there are levels. With none the cast makes this -1,
    // not a huge unsigned value, and the loop is skipped.
    const int count = std::min(lastIndex, int(btn_Level.size()) - 1);
    for (int i = 0; i <= count; ++i) {
        if (auto* b = btn_Level[std::size_t(i)].Get()) {
            b->interactable = true;
            if (engine::GameObject* lock = b->Object().FindChild(kLockName)) lock->SetActive(false);
        }
        // Piece i - 1 leads to button i, so the first button has none.
        if (i >= 1 && std::size_t(i - 1) < ConnectLV.size())
            if (auto* piece = ConnectLV[std::size_t(i - 1)].Get()) piece->SetActive(true);
        ShowDecoration(i, i < lastIndex);
    }
    Mark(lastIndex);
    // The map shows again when the shop closes: its back key works again.
    if (auto* e = EscapeGO.Get()) e->SetActive(true);
}

void SelectLevel::ShowDecoration(int index, bool shown) {
    if (index < 0 || std::size_t(index) >= btn_Level.size()) return;
    if (auto* b = btn_Level[std::size_t(index)].Get())
        if (engine::GameObject* deco = b->Object().Child(0)) deco->SetActive(shown);
}

void SelectLevel::Mark(int index) {
    // The number is written before the range check, so it changes even for an index without a
    // button.
    if (auto* marker = ImageCheck.Get())
        if (engine::Label* l = FirstLabel(*marker)) l->SetText(index + 1);
    if (index < 0 || std::size_t(index) >= btn_Level.size()) return;
    auto* b = btn_Level[std::size_t(index)].Get();
    auto* zone = SaveZone.Get();
    if (b && zone) {
        const engine::Vector3 at = b->Object().Position();
        zone->SetPosition({at.x, at.y, 0});
    }
}

void SelectLevel::OnclickButtonLevel(int index) {
    // Old selection first, then the new one: pressing the selected level again must end with its
    // decoration hidden.
    ShowDecoration(lastIndex, true);
    ShowDecoration(index, false);
    lastIndex = index;
    Mark(index);
    screens::Click();
    Prefs().SetInt(Keys::Level, index);
    if (auto* p = panelStart.Get()) p->SetActive(true);
    if (auto* e = EscapeGO.Get()) e->SetActive(false);
}

void SelectLevel::OnClickExit() {
    screens::Click();
    Scenes().LoadScene(Scenes::Main);
}
