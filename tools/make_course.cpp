// brumo2_make_course: writes a course that comes with the game from its source text.
// The source is the course's title on its first line, then each level as a line
// "level NAME MOVES TITLE" followed by its 20 rows of 20 letters in the legend of
// play/level_text.h; blank lines and lines starting with # are skipped. Writes
// NAME.bru for every level and SOURCE-NAME.brc, the course file naming them with
// their fewest moves, into the folder given.
//
//   brumo2_make_course data/courses/wildwood.txt build/courses
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/rules/level_file.h"
#include "editor/rules/course_file.h"
#include "platform/rules/file_read.h"
#include "play/rules/level_text.h"

namespace {

// A course's source is some tens of KiB.
const size_t SOURCE_MAX_BYTES = 1 << 20;

int fail(const std::string &what) {
  fprintf(stderr, "brumo2_make_course: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) return fail("usage: brumo2_make_course SOURCE.txt FOLDER");
  const std::string source = argv[1], folder = argv[2];
  std::string text;
  PlainFileRead read = readPlainFile(source.c_str(), SOURCE_MAX_BYTES, text);
  if (read.status != PLAIN_FILE_READ) return fail("cannot open " + source + ": " + plainFileReason(read));

  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  if (lines.empty()) return fail(source + ": no title");

  std::string courseText = "# Written by the build from " + source.substr(source.rfind('/') + 1) + ".\n" +
                           lines[0] + "\n";
  size_t at = 1;
  int levels = 0;
  while (at < lines.size()) {
    std::istringstream head(lines[at++]);
    std::string word, name, title;
    int moves = 0;
    if (!(head >> word >> name >> moves) || word != "level" || !isFileStem(name))
      return fail(source + ": \"" + lines[at - 1] + "\" is not \"level NAME MOVES TITLE\"");
    std::getline(head >> std::ws, title);
    if (at + BOARD_H > lines.size()) return fail(source + ": level " + name + " has fewer than 20 rows");
    std::vector<std::string> rows(lines.begin() + at, lines.begin() + at + BOARD_H);
    at += BOARD_H;

    CourseClass level;
    std::string error;
    if (!courseFromRows(rows, level, error)) return fail(source + ": level " + name + ": " + error);
    replaceTitle(level, title.c_str());
    std::string file = folder + "/" + name + LEVEL_FILE_EXTENSION;
    bool written = writeLevelFile(level, file.c_str());
    releaseTitle(level);
    if (!written) return fail("cannot write " + file + ": " + strerror(errno));
    courseText += name + " " + std::to_string(moves) + "\n";
    levels++;
  }

  std::string stem = source.substr(source.rfind('/') + 1);
  stem = stem.substr(0, stem.rfind('.'));
  std::string courseFile = folder + "/" + stem + COURSE_FILE_EXTENSION;
  CourseFile check;
  std::string error;
  if (!courseFromBytes(courseText.data(), courseText.size(), check, error))
    return fail(source + ": the course would not read: " + error);
  std::ofstream out(courseFile, std::ios::binary | std::ios::trunc);
  out << courseText;
  out.close();
  if (!out) return fail("cannot write " + courseFile);
  printf("%s: %d levels\n", courseFile.c_str(), levels);
  return 0;
}
