// What every test program shares, the rules' tests included: scratch folders, the
// current folder for a while, a full disk, and whole files read and written.
#pragma once
#include <string>

// A fresh scratch directory under /tmp for a test's files; removed with everything in
// it when the test program ends.
std::string scratchDir();

// Makes `dir` the current folder for as long as it lives, for code that reads and
// writes files in the current folder; the folder before comes back after.
class InFolder {
 public:
  explicit InFolder(const std::string &dir);
  ~InFolder();

 private:
  std::string before;
};

// While it lives, every write that would make a file longer than `bytes` fails (the
// file size limit of the process, as on a full disk), and the signal that limit sends
// is ignored.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long bytes);
  ~FileSizeLimit();

 private:
  long long softBefore;
  void (*handlerBefore)(int);
};

// The bytes of a file; "(missing)" when it cannot be read.
std::string readFile(const std::string &path);
// Writes `bytes` as the whole of a file and returns its path; a file that cannot be
// written fails the test.
std::string writeFile(const std::string &path, const std::string &bytes);
