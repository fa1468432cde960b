#pragma once

namespace engine {
class Transform;
}
class GameControll;

namespace scenes {

// The objects that live for the whole run (each keeps only its first copy): the first-run
// set-up, the sound controller with its ten sounds, the time service client; and the scene's
// remote configuration holder. Every scene that may start the app builds them.
void BuildSharedObjects();

// The level scene's panels: continue and level end, with the dim layers behind them.
void BuildLevelPanels(GameControll& g, engine::Transform* canvasRoot);
// The level scene's pause panel with its confirmations and help pages.
void BuildPausePanel(GameControll& g, engine::Transform* canvasRoot);

}  // namespace scenes
