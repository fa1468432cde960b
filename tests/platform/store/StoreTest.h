/*
 * Gives each store test a throwaway data folder and the means to inspect or damage the database
 * file from outside the game. SetUp points the engine's paths at a fresh folder, and Restart drops
 * the open connection so that the next access reads the file again. The SQLite helpers open their
 * own connection, so they see what was committed, not what still waits in memory.
 */
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/store/PrefsDatabase.h"

// Each test gets its own data folder; Restart() ends the "process" without saving.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PrefsDatabase::Close();
    engine::Log::Clear();
    std::string tmpl = (std::filesystem::temp_directory_path() / "brickshot-store-XXXXXX").string();
    // mkdtemp writes the real name over the six X's, so it needs the string's own writable buffer,
    // and tmpl is the folder's path only after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    engine::Paths::SetDataDir(dir_);
  }
  void TearDown() override {
    engine::PrefsDatabase::Close();
    engine::Paths::SetDataDir("");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static void Restart() { engine::PrefsDatabase::Close(); }
  std::string Db() const { return dir_ + "/prefs.db"; }
  const std::string& Dir() const { return dir_; }

  // A file that is missing or cannot be opened reads as an empty string, so a caller may join
  // files that need not exist.
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Runs SQL on the file from outside the game, as a player with an SQLite editor would.
  static void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied and the handles are released before the assertion, because a failed
    // ASSERT returns from here at once.
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
  }

  using Blob = std::vector<unsigned char>;
  // The obscured table's rows (id, blob) in id order.
  static std::vector<std::pair<Blob, Blob>> ObscuredRows(const std::string& path) {
    std::vector<std::pair<Blob, Blob>> rows;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, blob FROM obscured ORDER BY id", -1, &s, nullptr);
    // SQLite's pointer holds only until the next step, so the bytes are copied out. An empty blob
    // comes as null with length 0 and gives an empty Blob.
    auto col = [&](int i) {
      const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, i));
      return Blob(p, p + sqlite3_column_bytes(s, i));
    };
    while (sqlite3_step(s) == SQLITE_ROW) rows.emplace_back(col(0), col(1));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
  }
  static void SetObscuredBlob(const std::string& path, const Blob& id, const Blob& blob) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "UPDATE obscured SET blob = ?2 WHERE id = ?1", -1, &s, nullptr);
    sqlite3_bind_blob(s, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    if (blob.empty())
      sqlite3_bind_zeroblob(s, 2, 0);  // an empty vector's null data would bind NULL
    else
      sqlite3_bind_blob(s, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    // An UPDATE that matches no row also ends in SQLITE_DONE; the change count catches an id that
    // is not in the table.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_finalize(s);
    sqlite3_close(db);
  }

  static bool LogHas(const std::string& fragment) { return engine::Log::Contains(fragment); }
  static std::string LogText() {
    std::string all;
    for (const auto& l : engine::Log::Lines()) all += l + "\n";
    return all;
  }

 private:
  std::string dir_;
};
