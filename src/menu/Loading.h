#pragma once
#include "platform/core/Behaviour.h"

namespace engine {
class AsyncOperation;
}

// The scene loader: when it becomes active it loads the level scene in the background; the
// platform switches to it when it is ready.
class Loading : public engine::Behaviour {
 public:
  void OnEnable() override;

 private:
  engine::Coroutine LoadLevel();
};
