/*
 * Tests of where the program finds its files. FromEnvironment builds the folders from XDG
 * variables, read through a passed-in getenv, and from the executable's path. UnderRoot puts every
 * path inside one test folder. The registry functions read each value from the user INI file
 * first, fall back to the system file, and write only the user file. The text helpers join folder
 * paths, check that a file name stays in its folder, and reduce a site link to one that opens only
 * on the web or by mail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/textio.h"

namespace fs = std::filesystem;

namespace {

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name give each test its own folder, and removing it first
    // clears whatever an interrupted run left behind.
    root = fs::temp_directory_path() / ("vx_paths_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(PathsTest, XdgVariablesDecideTheUserPlacesAndRelativeOnesAreIgnored) {
  std::map<std::string, std::string> env{{"HOME", "/home/u"},
                                         {"XDG_STATE_HOME", "/s"},
                                         {"XDG_CACHE_HOME", "relative/cache"},
                                         {"XDG_CONFIG_DIRS", "/a:rel:/b"}};
  // A name that is not in the map gives null, as getenv does for an unset variable.
  auto getenv = [&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  vx::PlatformPaths p = vx::PlatformPaths::FromEnvironment(getenv, "/opt/vx/bin/velarix");
  // The cache variable is relative, so it is ignored and the cache falls back to .cache under
  // HOME. The relative rel entry in XDG_CONFIG_DIRS is dropped, and /a and /b keep their order.
  EXPECT_EQ(p.TempDir, fs::path("/s/velarix"));
  EXPECT_EQ(p.CacheDir, fs::path("/home/u/.cache/velarix"));
  EXPECT_EQ(p.UserRegistry, fs::path("/home/u/.config/velarix/registry.ini"));
  EXPECT_EQ(p.SystemRegistries,
            (std::vector<fs::path>{"/a/velarix/registry.ini", "/b/velarix/registry.ini"}));
  // The bin folder of the executable is replaced by share plus the program's name.
  EXPECT_EQ(p.DefaultInstallDir, fs::path("/opt/vx/share/velarix"));
  // Not installed there: a build tree uses the source tree's data folder.
  EXPECT_EQ(p.ProgramDir, fs::path(VELARIX_SOURCE_DATA_DIR));
}

TEST_F(PathsTest, RegistryValuesFallBackValueByValueToTheSystemFile) {
  // Every path lies inside the test folder, so the system registry file can be written here.
  vx::PlatformPaths p = vx::PlatformPaths::UnderRoot(root);
  fs::create_directories(p.SystemRegistries[0].parent_path());
  ASSERT_TRUE(vx::WriteFileAtomic(p.SystemRegistries[0],
                                  "[SOFTWARE\\Velarix]\nPathSettings=/srv/settings\nPathFactura=/srv/factura\n"));
  // No user file exists yet, so the value comes from the system file.
  EXPECT_EQ(vx::ReadRegistryValue(p, "SOFTWARE\\Velarix", "PathFactura"), "/srv/factura");
  // The write goes to the user file. From then on PathFactura is read from there, while
  // PathSettings, still missing from the user file, keeps falling back value by value.
  ASSERT_TRUE(vx::WriteRegistryValue(p, "SOFTWARE\\Velarix", "PathFactura", "/home/f"));
  EXPECT_EQ(vx::ReadRegistryValue(p, "SOFTWARE\\Velarix", "PathFactura"), "/home/f");
  EXPECT_EQ(vx::ReadRegistryValue(p, "SOFTWARE\\Velarix", "PathSettings"), "/srv/settings");
  // A section that is in neither file gives the empty string.
  EXPECT_EQ(vx::ReadRegistryValue(p, "SOFTWARE\\Other", "PathSettings"), "");
  // The system file is never written.
  EXPECT_FALSE(vx::IniFile(p.SystemRegistries[0]).ReadString("SOFTWARE\\Velarix", "PathFactura", "") == "/home/f");
}

TEST(PathText, FoldersAndJoins) {
  // FolderText adds or drops the trailing slash as asked, but the root stays /. JoinPath leaves
  // exactly one slash between the parts.
  EXPECT_EQ(vx::FolderText("/a/b/", false), "/a/b");
  EXPECT_EQ(vx::FolderText("/a/b", true), "/a/b/");
  EXPECT_EQ(vx::FolderText("/", true), "/");
  EXPECT_EQ(vx::JoinPath("/a/b/", "Factura.ini"), "/a/b/Factura.ini");
  EXPECT_EQ(vx::JoinPath("/a/b", "/Language"), "/a/b/Language");
}

TEST(PathText, NamesThatStayInTheirFolder) {
  // A plain name has no slash, backslash or NUL byte and is neither . nor ..; dots inside the
  // name, Cyrillic letters and spaces are allowed.
  for (const char* name : {"Velarix_rus.lng", "Мой язык.lng", ".hidden.lng", "a..b.lng"}) EXPECT_TRUE(vx::IsPlainFileName(name)) << name;
  for (const char* name : {"", ".", "..", "../Settings.ini", "/etc/passwd", "sub/x.lng", "..\\x.lng"})
    EXPECT_FALSE(vx::IsPlainFileName(name)) << name;
  EXPECT_FALSE(vx::IsPlainFileName(std::string_view("a\0b", 3)));
}

TEST(PathText, SiteLinksOpenOnlyAsWebOrMail) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://firm.example.org/", "https://firm.example.org/"},
      {"HTTP://firm.example.org", "HTTP://firm.example.org"},
      {"mailto:office@firm.example.org", "mailto:office@firm.example.org"},
      {"  www.firm.example.org  ", "http://www.firm.example.org"},
      {"firm.example.org:8080/page", "http://firm.example.org:8080/page"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"C:\\Windows\\notepad.exe", ""},
      {"smb://server/share", ""},
      {"", ""},
  };
  for (const auto& [link, opened] : cases) EXPECT_EQ(vx::WebLink(link), opened) << link;
}

}  // namespace
