/*
 * Checks what the first scene writes on a fresh installation, what it leaves alone on later runs,
 * and what the erase tool removes. The tests work on the real stores in a temporary folder made
 * for each of them. A run of the app is imitated by resetting the engine, closing the database and
 * loading a scene, so values carry over from one run to the next through the files alone. A test
 * that wants its own changes kept therefore saves them before the next run.
 */
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "common/DataString.h"
#include "menu/Bootrap.h"
#include "menu/DeletePrefs.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/store/ObscuredPrefs.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefsDatabase.h"

using engine::Color32;
using engine::ObscuredPrefs;
using engine::PlayerPrefs;

namespace {

// The colour value itself; Bootrap::kWhite is something else, the argument from which ColorKey
// makes the ownership key.
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};

// Scene 0 carries Bootrap as the first scene does; scene 3 carries the erase tool. Each
// "run" of the app is a fresh in-process run on the same data folder.
class BootrapTest : public EngineTest {
 protected:
  void SetUp() override {
    // Closed before the folder changes, so that no database of an earlier folder stays in use.
    engine::PrefsDatabase::Close();
    std::string tmpl = (std::filesystem::temp_directory_path() / "brickshot-bootrap-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and the
    // folder's name is known only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    engine::Paths::SetDataDir(dir_);
    EngineTest::SetUp();
    engine::SceneManager::Register(0, "Start",
                                   [] { engine::GameObject::Create("Bootrap")->AddComponent<Bootrap>(); });
    engine::SceneManager::Register(
        3, "Erase", [] { engine::GameObject::Create("DeletePrefs")->AddComponent<DeletePrefs>(); });
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Scene registrations are static, so scene 0 gets an empty builder again and later tests do
    // not start a Bootrap.
    engine::SceneManager::Register(0, "Empty", [] {});
    engine::PrefsDatabase::Close();
    engine::Paths::SetDataDir("");
    std::error_code ec;
    // The error_code form reports a failed removal instead of throwing out of TearDown.
    std::filesystem::remove_all(dir_, ec);
  }
  // The app ends without saving anything more, and starts again in its first scene.
  static void Run(int scene = 0) {
    engine::Engine::ResetRun();
    engine::PrefsDatabase::Close();
    engine::SceneManager::LoadScene(scene);
    Frames(2);
  }

 private:
  std::string dir_;
};

TEST_F(BootrapTest, FreshInstallationMakesWhiteOwnedAndInUse) {
  Run();
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::firstRunSetUp), 1);
  EXPECT_EQ(ObscuredPrefs::GetColor(DataString::usingColor), kWhite);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::ColorKey(Bootrap::kWhite)), 1);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 0);
  EXPECT_EQ(ObscuredPrefs::GetString(DataString::selectedSize), "");
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::BoughtKey("M")), 0)
      << "the customisation window's set-up gives M";
  // Saved, so it survives the app ending right away.
  engine::PrefsDatabase::Close();
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::firstRunSetUp), 1);
  EXPECT_EQ(ObscuredPrefs::GetColor(DataString::usingColor), kWhite);
}

TEST_F(BootrapTest, LaterRunsKeepThePlayersChoices) {
  Run();
  ObscuredPrefs::SetColor(DataString::usingColor, kRed);
  // A set-up that ran again would write 1 here, so the 0 shows that it was skipped.
  ObscuredPrefs::SetInt(DataString::ColorKey(Bootrap::kWhite), 0);
  ObscuredPrefs::SetInt(DataString::diamonds, 40);
  PlayerPrefs::Save();
  Run();
  EXPECT_EQ(ObscuredPrefs::GetColor(DataString::usingColor), kRed);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::ColorKey(Bootrap::kWhite)), 0);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 40);
}

TEST_F(BootrapTest, AfterErasingTheNextStartIsAFreshInstallation) {
  Run();
  ObscuredPrefs::SetColor(DataString::usingColor, kRed);
  ObscuredPrefs::SetInt(DataString::diamonds, 40);
  PlayerPrefs::SetInt(DataString::levelUnlock, 7);
  PlayerPrefs::Save();
  // Starts in the erase scene, so Bootrap does not run and cannot write its defaults back before
  // the checks.
  Run(3);
  EXPECT_FALSE(PlayerPrefs::HasKey(DataString::firstRunSetUp));
  EXPECT_FALSE(PlayerPrefs::HasKey(DataString::levelUnlock));
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 0);
  // The erase holds even if the app ends at once.
  engine::PrefsDatabase::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey(DataString::levelUnlock));
  EXPECT_FALSE(ObscuredPrefs::HasKey(DataString::usingColor));
  Run();
  EXPECT_EQ(PlayerPrefs::GetInt(DataString::firstRunSetUp), 1);
  EXPECT_EQ(ObscuredPrefs::GetColor(DataString::usingColor), kWhite);
  EXPECT_EQ(ObscuredPrefs::GetInt(DataString::diamonds), 0);
}

TEST_F(BootrapTest, OnlyTheFirstCopyLivesAcrossSceneLoads) {
  Run();
  Bootrap* first = Bootrap::instance;
  ASSERT_NE(first, nullptr);
  // A plain scene load and not Run, which would reset the engine and end the first copy too.
  engine::SceneManager::LoadScene(0);
  Frames(2);
  EXPECT_EQ(Bootrap::instance, first);
  int alive = 0;
  // The surviving object has moved out of the active scene, so both scenes are counted.
  for (auto* s : {&engine::SceneManager::GetActiveScene(), &engine::SceneManager::DontDestroyOnLoadScene()})
    for (engine::GameObject* g : s->GetRootGameObjects()) alive += g->GetComponent<Bootrap>() != nullptr;
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(first->gameObject()->scene(), &engine::SceneManager::DontDestroyOnLoadScene());
}

}  // namespace
