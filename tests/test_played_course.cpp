// What the title menu hands to play, one Course value of three kinds: the built-in
// course, a course of the player's own and one own level, a course of one; and their
// levels as the course sequence loads them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board_text.h"
#include "editor/rules/level_file.h"
#include "play/rules/course_data.h"
#include "play/rules/level_check.h"
#include "play/rules/run_file.h"
#include "screens/rules/hiscore.h"
#include "screens/rules/played_course.h"
#include "shell/own_course.h"
#include "support_files.h"

namespace {

// A small level file named `name` in the current folder, titled `title`.
void writeLevel(const std::string &name, const char *title) {
  CourseClass level = courseOfText({">..G"});
  replaceTitle(level, title);
  ASSERT_EQ(writeLevelFile(level, name.c_str()), 1);
  releaseTitle(level);
}

TEST(PlayedCourse, EachKindSaysWhatIsPlayedAndWhatIsKept) {
  InFolder here(scratchDir());
  const std::string far = scratchDir();  // a folder of files that came with the game
  writeLevel("one.bru", "First");
  writeLevel("two.bru", "Second");
  writeFile("trio.brc", "Two of mine\none\ntwo 7\n");
  writeLevel(far + "/deep.bru", "Deep");
  writeFile(far + "/deep.brc", "Deep down\ndeep 3\n");

  struct Expected {
    const char *what;
    Course course;
    const char *title;
    std::vector<std::string> files;
    std::vector<short> fewest;
    const char *panelLine, *hiscoreFile;
    bool list, credits;
    const char *runCourse, *levelsFolder;
    bool keepsRuns;
  };
  std::vector<Expected> cases;
  std::vector<std::string> none(NUM_LEVELS, "");
  std::vector<short> stored(COURSE_BEST_MOVES, COURSE_BEST_MOVES + NUM_LEVELS);
  cases.push_back({"the built-in course", builtInCourse(), "the whole game", none, stored, "", "score.hi", true,
                   true, BUILT_IN_COURSE, "", true});
  std::string problem;
  const struct {
    const char *what, *file;
    bool course;
  } own[] = {{"an own course", "trio.brc", true},
             {"a course that came with the game", nullptr, true},
             {"an own level", "one.bru", false},
             {"a level that came with the game", nullptr, false}};
  for (const auto &o : own) {
    std::string file = o.file ? o.file : far + (o.course ? "/deep.brc" : "/deep.bru");
    Course c;
    bool opened = o.course ? openOwnCourse(file.c_str(), c, problem) : openOwnLevel(file.c_str(), c, problem);
    ASSERT_TRUE(opened) << o.what << ": " << problem;
    cases.push_back({o.what, c, "", {}, {}, "", "", false, false, "", "", o.file != nullptr});
  }
  cases[1].title = "Two of mine";
  cases[1].files = {"one.bru", "two.bru"};
  cases[1].fewest = {FEWEST_MOVES_CHECKED, 7};
  cases[1].hiscoreFile = "trio.brc.hi";
  cases[1].runCourse = "trio.brc";
  cases[2].title = "Deep down";
  cases[2].files = {"deep.bru"};
  cases[2].fewest = {3};
  cases[2].hiscoreFile = "deep.brc.hi";  // in the current folder, beside the player's other files
  cases[2].runCourse = "deep.brc";
  cases[2].levelsFolder = far.c_str();  // its row runs' levels lie beside the course
  cases[3].files = {"one.bru"};
  cases[3].fewest = {FEWEST_MOVES_CHECKED};
  cases[3].panelLine = "one.bru";
  cases[4].files = {far + "/deep.bru"};
  cases[4].fewest = {FEWEST_MOVES_CHECKED};
  cases[4].panelLine = "deep.bru";  // without its folder

  for (const Expected &e : cases) {
    SCOPED_TRACE(e.what);
    const Course &c = e.course;
    EXPECT_EQ(c.title, e.title);
    ASSERT_EQ(c.levels.size(), e.files.size());
    for (size_t i = 0; i < c.levels.size(); i++) {
      EXPECT_EQ(c.levels[i].file, e.files[i]) << i;
      EXPECT_EQ(c.levels[i].builtIn, e.files[i].empty() ? (int)i : -1) << i;
      EXPECT_EQ(c.levels[i].fewestMoves, e.fewest[i]) << i;
    }
    EXPECT_EQ(c.panelLine, e.panelLine);
    EXPECT_EQ(c.hiscoreFile, e.hiscoreFile) << "an own level keeps no best times and has no ending";
    EXPECT_EQ(c.list, e.list ? hiscore : nullptr) << "the built-in course's list is kept in memory";
    EXPECT_EQ(c.credits, e.credits);
    EXPECT_EQ(c.runCourse, e.runCourse) << "every course keeps a run behind each best time, an own level none";
    EXPECT_EQ(c.levelsFolder, e.levelsFolder);
    EXPECT_EQ(c.keepsRuns, e.keepsRuns) << "a file that came with the game keeps no runs in the player's folder";
  }
}

// The course is read whole when it opens: a level file gone since still plays, as it
// was read. Its levels load with their titles and stored fewest moves; past the last
// one nothing is loaded.
TEST(PlayedCourse, ItsLevelsLoadAsTheyWereRead) {
  InFolder here(scratchDir());
  writeLevel("one.bru", "First");
  writeLevel("two.bru", "Second");
  writeFile("trio.brc", "Two of mine\none\ntwo 7\n");
  std::string problem;
  Course own, single;
  ASSERT_TRUE(openOwnCourse("trio.brc", own, problem)) << problem;
  ASSERT_TRUE(openOwnLevel("two.bru", single, problem)) << problem;
  remove("one.bru");
  remove("two.bru");

  const struct {
    const char *what;
    Course course;
    short index;
    int loaded;
    const char *title;
    short bestMoves;
  } cases[] = {
    {"built-in level 1", builtInCourse(), 0, 0, "Welcome to the world of Brumo", 8},
    {"built-in level 11, which stores no fewest moves", builtInCourse(), 10, 0, COURSE_TITLES[10], 0},
    {"past the built-in course", builtInCourse(), NUM_LEVELS, -1, "Kept", 99},
    {"an own course's level without stored moves", own, 0, 0, "First", 0},
    {"an own course's level with them", own, 1, 0, "Second", 7},
    {"past the own course", own, 2, -1, "Kept", 99},
    {"the own level", single, 0, 0, "Second", 0},
    {"past the own level", single, 1, -1, "Kept", 99},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    CourseClass level = courseOfText({"v"});
    replaceTitle(level, "Kept");
    level.bestMoves = 99;
    EXPECT_EQ(loadLevelOf(c.course, c.index, level), c.loaded);
    ASSERT_NE(level.title, nullptr);
    EXPECT_STREQ(level.title, c.title);
    EXPECT_EQ(level.bestMoves, c.bestMoves);
    if (c.loaded == 0 && c.course.levels[c.index].builtIn < 0) {
      EXPECT_EQ(level.map[3], TILE_GATE_CLOSED) << "the level as its file was read";
    }
    releaseTitle(level);
  }
  EXPECT_FALSE(openOwnLevel("two.bru", single, problem));
  EXPECT_EQ(problem, "Couldn't open file.");
}

}  // namespace
