#include "shell/title_menu.h"

#include <cstring>
#include <string>
#include <vector>

#include "editor/level_editor.h"
#include "editor/rules/level_file.h"
#include "editor/rules/course_file.h"
#include "platform/allegro.h"
#include "platform/colour_assist.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"
#include "presentation/text_input.h"
#include "screens/results_screen.h"
#include "screens/rules/hiscore.h"
#include "screens/rules/played_course.h"
#include "screens/menu.h"
#include "shell/course_sequence.h"
#include "shell/game_data.h"
#include "shell/own_course.h"
#include "shell/practice.h"

int menuSelection = MENU_START_GAME;
bool running = true;
int exitStatus = 0;

static const int ENTRIES = 5;
static const char *const ENTRY_TEXT[ENTRIES] = {
  "Start the game", "Show past results", "Edit your own levels", "Play your own levels", "Quit",
};
static const int ENTRY_X = 260;
// Entry i's text stands at y 325 + 24i, between the mark rows 320 + 24i and 344 + 24i.
static const int MARK_Y = 320;
static const int ROW = 24;
static const int MARK_LEFT = 252;
static const int MARK_RIGHT = 420;
// The key to practice, named under the entries, clear of the stem.
static const int PRACTICE_KEY_Y = 456;

// The pictures left and right of the menu, the one of the time of day in the middle,
// and the stem with its six short branches that the entries hang on.
// Returns the accent colour of the time of day.
static int drawMenuScreen(int day) {
  text_mode(COLOUR_BACKGROUND);
  clear_to_color(screen, COLOUR_BACKGROUND);
  set_pallete(basePal);
  drawFrames();
  auto rle = [](int object) { return (RLE_SPRITE *)dfil[object].dat; };
  draw_rle_sprite(screen, rle(OBJ_MENU_LEFT_1), 112, 64);
  draw_rle_sprite(screen, rle(OBJ_MENU_LEFT_2), 112, 120);
  draw_rle_sprite(screen, rle(OBJ_MENU_LEFT_3), 112, 176);
  draw_rle_sprite(screen, rle(OBJ_MENU_LEFT_4), 112, 232);
  draw_rle_sprite(screen, rle(OBJ_MENU_LEFT_2), 112, 288);
  draw_rle_sprite(screen, rle(OBJ_MENU_LEFT_6), 112, 352);
  draw_rle_sprite(screen, rle(day ? OBJ_MENU_FOOT_DAY : OBJ_MENU_FOOT_NIGHT), 112, 440);
  int accent = drawTimeOfDayPicture(day);
  draw_rle_sprite(screen, rle(OBJ_MENU_RIGHT_1), 460, 96);
  // The pipes and their switches: marked by shape too while the colour assist is on.
  bool marked = colourAssistOn() && dataFileHolds(OBJ_MENU_RIGHT_2_MARKED);
  draw_rle_sprite(screen, rle(marked ? OBJ_MENU_RIGHT_2_MARKED : OBJ_MENU_RIGHT_2), 460, 168);
  draw_rle_sprite(screen, rle(OBJ_MENU_RIGHT_3), 464, 240);
  for (int i = 0; i <= ENTRIES; i++) hline(screen, 236, MARK_Y + ROW * i, 252, COLOUR_TEXT);
  vline(screen, 244, 312, 448, COLOUR_TEXT);
  textprintf(screen, pfont, ENTRY_X, PRACTICE_KEY_Y, COLOUR_TEXT, "P: Practice");
  return accent;
}

// The marks above and below the selected entry, and the entries with the selected one
// in the accent colour.
static void drawEntries(int accent) {
  for (int i = 0; i <= ENTRIES; i++) hline(screen, MARK_LEFT, MARK_Y + ROW * i, MARK_RIGHT, COLOUR_BACKGROUND);
  hline(screen, MARK_LEFT, MARK_Y + ROW * menuSelection, MARK_RIGHT, COLOUR_TEXT);
  hline(screen, MARK_LEFT, MARK_Y + ROW * (menuSelection + 1), MARK_RIGHT, COLOUR_TEXT);
  for (int i = 0; i < ENTRIES; i++) textprintf(screen, pfont, ENTRY_X, MARK_Y + 5 + ROW * i, COLOUR_TEXT, "%s", ENTRY_TEXT[i]);
  textprintf(screen, pfont, ENTRY_X, MARK_Y + 5 + ROW * menuSelection, accent, "%s", ENTRY_TEXT[menuSelection]);
}

// The file a name typed in the prompt plays: the level NAME.bru, else the course
// NAME.brc, in the current folder and then in the folder of the courses that come
// with the game; NAME.bru when there is none of them, for the course sequence to
// report.
static std::string fileToPlay(const std::string &name, const std::string &shipped) {
  std::vector<std::string> folders = {""};
  if (!shipped.empty()) folders.push_back(shipped + "/");
  for (const std::string &folder : folders) {
    for (const char *extension : {LEVEL_FILE_EXTENSION, COURSE_FILE_EXTENSION}) {
      std::string file = folder + name + extension;
      if (levelFileExists(file.c_str())) return file;
    }
  }
  return name + LEVEL_FILE_EXTENSION;
}

// Asks for the name of a level or course file on a washed-out screen; Up and Down
// step through the names there are. With a name, the course sequence is to play that
// file; Esc leaves courseMode at MODE_NONE.
static void openFilePrompt() {
  text_mode(-1);
  set_pallete(lightPal);
  clear_to_color(screen, COLOUR_BACKGROUND);
  drawFrames();
  drawTimeOfDayPicture(isDay());
  textprintf(screen, pfont, 228, OPEN_PROMPT_Y, COLOUR_HIGHLIGHT, "Open file:");

  const std::string shipped = shippedCoursesFolder();
  std::vector<std::string> names;
  for (const char *folder : {".", shipped.c_str()}) {
    if (!*folder) continue;
    addFileStems(folder, LEVEL_FILE_EXTENSION, names);
    addFileStems(folder, COURSE_FILE_EXTENSION, names);
  }
  unsigned char length = LEVEL_NAME_MAX;
  char *name = kinput(OPEN_PROMPT_FIELD_X, OPEN_PROMPT_Y, "", length, 0, 1,
                      [&](const std::string &text, int step) { return steppedName(names, text, step); }, true);
  if (!name) return;
  std::string file = fileToPlay(name, shipped);
  delete[] name;
  courseState.levelFile = new char[file.size() + 1];
  memcpy(courseState.levelFile, file.c_str(), file.size() + 1);
  bool course = file.size() > 4 && file.compare(file.size() - 4, 4, COURSE_FILE_EXTENSION) == 0;
  courseState.courseMode = course ? MODE_OWN_COURSE : MODE_OWN_LEVEL;
}

int drawTitleMenu(int day) {
  int accent = drawMenuScreen(day);
  drawEntries(accent);
  return accent;
}

void titleMenu() {
  int accent = drawMenuScreen(isDay());
  courseState.courseMode = MODE_NONE;
  courseState.levelFile = nullptr;

  for (;;) {
    drawEntries(accent);
    int code = waitKey().code;
    // Practice, and the menu again after it, the same entry marked.
    if (code == KEY_P || code == KEY_H) {
      practice();
      accent = drawMenuScreen(isDay());
      continue;
    }
    MenuKey k = menuKey(code, menuSelection, ENTRIES);
    if (k == MENU_ESCAPED) {
      running = false;
      return;
    }
    if (k == MENU_CHOSEN) break;
  }
  switch (menuSelection) {
    case MENU_START_GAME: courseState.courseMode = MODE_COURSE; break;
    case MENU_PAST_RESULTS: showPastResults(playedCourses(shippedCoursesFolder())); break;
    case MENU_EDIT_LEVELS:
      if (levelEditor() != 0) exitStatus = 1;
      break;
    case MENU_PLAY_OWN_LEVEL: openFilePrompt(); break;
    case MENU_QUIT: running = false; break;
  }
}
