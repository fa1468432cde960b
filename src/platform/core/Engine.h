#pragma once
#include <functional>
#include <string>

namespace engine {

// A part of the engine that takes its turn in the frame loop (physics, tweens, rendering...).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFixedStep() {}  // after FixedUpdate and the sequences waiting for a step
  virtual void OnLateFrame() {}  // after Update and the sequences (tweens, animation)
  virtual void OnRender() {}     // after late destroy
  virtual void OnRunReset() {}   // a new in-process run starts
  // The app's life cycle, after every behaviour has had it.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
};

// Calls into the game from outside the frame loop (a driver command, a test calling a game
// operation between frames) run inside a frame scope: destroys and scene loads they ask for
// wait for the end of the outermost scope, as inside a frame they wait for the frame's end,
// so nothing is freed under its caller. Scopes nest; a frame inside a scope runs as usual.
class FrameScope {
 public:
  FrameScope();
  ~FrameScope();
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;
};

// The frame loop. One thread:
//   pending Starts; fixed steps while the accumulator allows (FixedUpdate, sequences waiting
//   for a step, systems' fixed step: physics and contact delivery); pending Starts; Update;
//   sequences; systems' late frame (tweens); end-of-frame destroys; pending scene load; render.
class Engine {
 public:
  static void Step(float realDeltaSeconds);
  static int64_t frame();
  static bool inFrame();

  static void AddSystem(EngineSystem* s);
  static void RemoveSystem(EngineSystem* s);

  // Class-wide fields register how to go back to their first value, so one process can run
  // many clean games.
  static void RegisterReset(std::function<void()> reset);
  // Destroys every object, drops sequences, resets time and every registered class-wide field.
  static void ResetRun();

  // The app's life cycle, delivered to every live behaviour, then to the systems (the stores
  // save on a pause, a focus loss and the quit).
  static void SendApplicationPause(bool paused);
  static void SendApplicationFocus(bool focused);
  static void SendApplicationQuit();
  static bool quitRequested();
  static void RequestQuit();  // Application.Quit: the front end ends the loop
};

}  // namespace engine
