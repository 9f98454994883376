// The display's settings: the command line, the settings file, and the picture's scale
// and place on displays of every size.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "platform/video.h"
#include "shell/options.h"
#include "support.h"

namespace {

void writeFile(const std::string &path, const std::string &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

TEST(DisplaySettings, WrittenSettingsReadBackAndTheFolderIsMade) {
  std::string file = scratchDir() + "/config/brumo2/settings.cfg";
  const DisplayChoice cases[] = {{false, 3}, {true, 0}, {false, 0}, {true, 8}};
  for (const DisplayChoice &c : cases) {
    ASSERT_TRUE(saveSettings(file, c)) << readFile(file);
    DisplayChoice back = loadSettings(file);
    EXPECT_EQ(back.fullscreen, c.fullscreen) << readFile(file);
    EXPECT_EQ(back.scale, c.scale) << readFile(file);
  }
  EXPECT_NE(readFile(file).find("[display]"), std::string::npos) << readFile(file);
}
}  // namespace
