/*
 * Supplies tests with files and with process-wide settings that undo themselves. scratchDir notes
 * each folder in a shared list, which a global environment deletes after the tests. InFolder and
 * FileSizeLimit save the old setting when built and restore it when destroyed, so overlapping ones
 * must end in reverse order.
 */
#include "support_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {
std::vector<std::string> scratchDirs;

// The scratch folders the tests made go when the run ends.
class ScratchFolders : public ::testing::Environment {
 public:
  void TearDown() override {
    // With an error code remove_all reports failure without throwing, and a folder that cannot be
    // deleted fails no test.
    std::error_code ignored;
    for (const std::string &dir : scratchDirs) std::filesystem::remove_all(dir, ignored);
    scratchDirs.clear();
  }
};
::testing::Environment *const scratchEnv = ::testing::AddGlobalTestEnvironment(new ScratchFolders);
}  // namespace

std::string scratchDir() {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/brumo2-test.XXXXXX";
  const char *dir = mkdtemp(pattern);
  if (!dir) {
    ADD_FAILURE() << "no scratch folder could be made under /tmp";
    return "/nonexistent";
  }
  scratchDirs.push_back(dir);
  return dir;
}

InFolder::InFolder(const std::string &dir) {
  // getcwd allocates the buffer here, hence the free; on failure `before` stays empty and the
  // destructor changes nothing.
  char *cwd = getcwd(nullptr, 0);
  if (cwd) before = cwd;
  free(cwd);
  EXPECT_EQ(chdir(dir.c_str()), 0) << dir;
}

InFolder::~InFolder() {
  if (!before.empty() && chdir(before.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << before;
}

FileSizeLimit::FileSizeLimit(long bytes) {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  softBefore = (long long)limit.rlim_cur;
  // Only the soft limit drops; the untouched hard limit lets the destructor raise it again.
  limit.rlim_cur = (rlim_t)bytes;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  handlerBefore = signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = (rlim_t)softBefore;
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, handlerBefore);
}

std::string readFile(const std::string &path) {
  std::string bytes;
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return "(missing)";
  // An int keeps EOF distinct from the byte 0xff.
  int c;
  while ((c = fgetc(f)) != EOF) bytes += (char)c;
  fclose(f);
  return bytes;
}

std::string writeFile(const std::string &path, const std::string &bytes) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) {
    ADD_FAILURE() << "cannot write " << path;
    return path;
  }
  EXPECT_EQ(fwrite(bytes.data(), 1, bytes.size(), f), bytes.size()) << path;
  // Buffered bytes may reach the disk only now, so a failed write can first show here.
  EXPECT_EQ(fclose(f), 0) << path;
  return path;
}
