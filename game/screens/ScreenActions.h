#pragma once
// The small acts every button of the battle's screens is made of: the click, the refusal sound,
// silencing the effects source, the game mode, leaving for another scene.

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/battle/GameState.h"
#include "game/sound/SoundBank.h"

namespace engine {
class SceneManager;
}

namespace screens {

/// The current game mode (the home screen's when no holder exists).
GameState Mode();
/// Sets the game mode, when a holder exists.
void SetMode(GameState mode);
/// The button click, once, on the effects source.
void Click();
/// The refusal sound, once.
void Refuse();
/// Makes `clip` of the effect clips the effects source's current clip, without starting it.
void SetEffectClip(engine::ClipRef SoundEffects::*clip);
/// Stops the effects source: the gun loop and the count-up end.
void StopEffects();
/// Starts the effects source's current clip again (the gun loop, after a pause).
void ResumeEffects();
/// Stops the battle music.
void StopMusic();
/// Hides the ship's "TOUCH TO FIGHT" hint (an outcome panel is up).
void HideTouchHint();
/// Plays the music source's current clip again from its start.
void ResumeMusic();
/// A battle track (music indexes `first` to `last`, drawn from the world's random numbers), looping.
void PlayBattleMusic(const engine::Component& from, int first, int last);

/// Leaves a battle for the menus by mode: the adventure for the level map (mode BeforeStart), the
/// endless mode for the home screen (HomeScene). Any other mode stays where it is: false.
bool LeaveBattle(engine::SceneManager& scenes);
/// Plays the battle again by mode: the adventure through the shop of this scene (`panel` hidden,
/// `shop` shown), the endless mode by loading its scene again. Any other mode: nothing, false.
bool ReplayBattle(engine::SceneManager& scenes, const engine::ObjectRef& panel,
                  const engine::ObjectRef& shop);

}  // namespace screens
