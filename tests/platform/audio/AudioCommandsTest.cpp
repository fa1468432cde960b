/*
 * Sends the sounds command to the driver as a JSON line and checks that the reply lists the heard
 * clips in playing order, and that a run reset empties it.
 */
#include <nlohmann/json.hpp>

#include "AudioTestFixture.h"
#include "app/AudioCommands.h"
#include "app/Driver.h"

using nlohmann::json;

TEST_F(AudioTest, DriverListsTheSoundsPlayedSoFar) {
  app::Driver::RegisterBuiltins();
  app::RegisterAudioCommands();
  // The reply is parsed before comparing, so key order and spacing don't matter.
  auto send = [] { return json::parse(app::Driver::HandleLine(R"({"cmd":"sounds"})")); };
  EXPECT_EQ(send(), (json{{"ok", true}, {"sounds", json::array()}}));

  auto* a = Source("A", engine::AudioClip::Get("button"));
  auto* b = Source("B", engine::AudioClip::Get("levelStart"));
  a->Play();
  b->Play();
  b->mute = true;
  b->Play();  // silent: not heard, not listed
  a->Play();
  EXPECT_EQ(send(), (json{{"ok", true}, {"sounds", {"button", "levelStart", "button"}}}));

  engine::Engine::ResetRun();
  EXPECT_EQ(send()["sounds"], json::array());
}
