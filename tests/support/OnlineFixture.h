#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/store/PrefsDatabase.h"
#include "support/LoopbackServer.h"
#include "support/NetWait.h"
#include "support/TestDataDir.h"

// A clean run on a temporary data folder, online, with a stand-in time service on loopback whose
// answer the test sets. "Restart" starts a new in-process run on the same data.
class OnlineTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  LoopbackServer server;
  std::mutex answerMutex;
  std::string answer = "2026-12-23/10:00:00";
  int timeRequests = 0;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Engine::ResetRun();
    engine::Log::Clear();
    dir = FreshTestDataDir("bs-online-");
    engine::PrefsDatabase::Close();
    engine::Paths::SetDataDir(dir.string());
    engine::Settings::LoadDefault();  // the build's ids and timeouts; the tests set the hosts
    engine::Application::ForceReachability(1);
    server.http.Get("/datetime.php", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(answerMutex);
      ++timeRequests;
      res.set_content(answer, "text/plain");
    });
  }
  void StartServer() {
    ASSERT_TRUE(server.Start());
    for (const char* key : {"timeServiceHost", "crossPromotionHost", "remoteConfigHost", "gamesServiceHost"})
      engine::Settings::SetString(key, server.Host());
  }
  void TearDown() override {
    engine::Engine::ResetRun();
    engine::PrefsDatabase::Close();
    engine::Paths::SetDataDir("");
    engine::Application::ForceReachability(-1);
    for (const char* key : {"timeServiceHost", "crossPromotionHost", "remoteConfigHost", "gamesServiceHost"})
      engine::Settings::SetString(key, "http://127.0.0.1:8642");
    std::filesystem::remove_all(dir);
  }
  void Answer(const std::string& a) {
    std::lock_guard lock(answerMutex);
    answer = a;
  }
  int TimeRequests() {
    std::lock_guard lock(answerMutex);
    return timeRequests;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Step(1.f / 60.f);
  }
  // A new run of the app on the same data folder.
  static void Restart() {
    engine::Engine::ResetRun();
    engine::PrefsDatabase::Close();
  }
};
