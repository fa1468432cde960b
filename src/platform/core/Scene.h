#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  bool isLoaded() const { return loaded_; }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class ObjectRegistry;
  int buildIndex_ = -1;
  std::string name_;
  std::vector<GameObject*> roots_;
  bool loaded_ = false;
};

// A scene load that completes at the end of a later frame.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.f : 0.f; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  bool done_ = false;
};

// Scenes by build index. A scene is built by code; while it is built, nothing in it wakes, so
// the builder can wire objects together first, as a scene file would.
class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(int buildIndex, std::string name, Builder build);
  static int sceneCountInBuildSettings();
  // Replaces the active scene at the end of the frame or frame scope (see FrameScope); a call
  // from outside both is a scope of its own and loads before it returns.
  static void LoadScene(int buildIndex);
  static AsyncOperation* LoadSceneAsync(int buildIndex);
  static Scene& GetActiveScene();
  static Scene& DontDestroyOnLoadScene();
  static bool HasPendingLoad();

  // Engine side.
  // Asynchronous loads finish only at a frame's end, never at a scope's.
  static void ProcessPendingLoad(bool includeAsync = true);
  static void UnloadAll();
  static void Clear();  // forgets the registered scenes too

 private:
  static void DoLoad(int buildIndex);
};

}  // namespace engine
