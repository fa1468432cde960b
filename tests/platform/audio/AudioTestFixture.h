#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"

// A clean run on the null back end, with clips of exact lengths so times are easy to read.
class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::UseNullBackend();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Audio::UseNullBackend();
  }

  static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds) {
    engine::SoundClip s;
    s.name = name;
    s.samples.assign(static_cast<size_t>(seconds * 44100.f + 0.5f), 1000);
    return engine::AudioClip::Make(std::move(s));
  }
  static engine::AudioSource* Source(const std::string& name, std::shared_ptr<const engine::AudioClip> clip) {
    auto* s = engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
    s->clip = std::move(clip);
    return s;
  }
  static const engine::NullAudioBackend& Null() {
    return dynamic_cast<const engine::NullAudioBackend&>(engine::Audio::backend());
  }
  // Real time goes on in steps of 0.1 s.
  static void Seconds(float s) { Frames(static_cast<int>(s * 10.f + 0.5f), 0.1f); }
};
