// Another program on the same order database, for the tests of two programs
// at once: it runs statements, or holds the file with one write after
// another, as a second copy of the program would.
//
//   dbother FILE exec SQL      runs SQL (one or more statements); 0 when done
//   dbother FILE writes MS     writes back to back for MS milliseconds; says
//                              "held" on its output once it holds the file
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

int Fail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "%s: %s\n", what, db ? sqlite3_errmsg(db) : "no database");
  sqlite3_close(db);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE exec SQL | FILE writes MS\n", argv[0]);
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return Fail(db, "open");
  sqlite3_busy_timeout(db, 10000);
  const std::string mode = argv[2];
  if (mode == "exec") {
    if (sqlite3_exec(db, argv[3], nullptr, nullptr, nullptr) != SQLITE_OK) return Fail(db, "exec");
    sqlite3_close(db);
    return 0;
  }
  if (mode != "writes") return Fail(db, "mode");
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[3]));
  bool said = false;
  while (std::chrono::steady_clock::now() < until) {
    // Each write holds the file a while and the next follows at once.
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE Settings SET BeginNumZakaz=BeginNumZakaz;", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
      return Fail(db, "begin");
    if (!said) {
      std::printf("held\n");
      std::fflush(stdout);
      said = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) return Fail(db, "commit");
  }
  sqlite3_close(db);
  return 0;
}
