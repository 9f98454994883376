/*
 * Prints each value of the panel at its own fixed place, straight to the screen in the game font.
 * Nothing is remembered between calls, so the caller prints a line again when its value changes.
 */
#include "presentation/status_panel.h"

#include "platform/allegro.h"
#include "play/rules/course.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"
#include "presentation/rules/time_format.h"

std::string courseNrText(short levelIndex, short levels) {
  return "Level " + std::to_string(levelIndex + 1) + " / " + std::to_string(levels);
}

// The text goes through "%s", so a percent sign in a file's name prints as it is.
void printLevelLine(const char *text) { textprintf(screen, pfont, PANEL_X, 32, COLOUR_TEXT, "%s", text); }

void printCourseNr(short levelIndex) { printLevelLine(courseNrText(levelIndex, NUM_LEVELS).c_str()); }

void printLevelTime(int32_t levelSeconds) {
  textprintf(screen, pfont, PANEL_X, PANEL_CLOCK_Y, COLOUR_TEXT, "%s", clockText(levelSeconds).c_str());
}

void printNrKeys(short keysTaken, short keys) {
  // The word follows the level's total, not the keys taken: "1 / 3 keys".
  const char *format = keys == 1 ? "%d / %d key" : "%d / %d keys";
  textprintf(screen, pfont, PANEL_X, PANEL_KEYS_Y, COLOUR_TEXT, format, keysTaken, keys);
}

void printNrMoves(short moves) { textprintf(screen, pfont, PANEL_X, PANEL_MOVES_Y, COLOUR_TEXT, "%d moves", moves); }

void printBestMoves(short bestMoves) {
  if (bestMoves == 0) return;
  textprintf(screen, pfont, PANEL_LEFT_X, 168, COLOUR_TEXT, "out of %d necessary", bestMoves);
}

void printWatchLines(const std::string &player, int32_t seconds) {
  // Ten characters after "Watching " make 19, or 152 pixels, which from x 488 end exactly at the
  // screen's right edge.
  std::string by = player.empty() ? "a run" : player.substr(0, 10);
  textprintf(screen, pfont, PANEL_LEFT_X, 216, COLOUR_TEXT, "Watching %s", by.c_str());
  textprintf(screen, pfont, PANEL_LEFT_X, 232, COLOUR_TEXT, "in %s", clockText(seconds).c_str());
}

void printWatchSpeed(int speed, bool paused) {
  // As wide as each other, so either paints over the other.
  if (paused) {
    textprintf(screen, pfont, PANEL_LEFT_X, 264, COLOUR_TEXT, "Paused  ");
  } else {
    // The equal width holds for speeds of one digit: "Speed x2" has eight characters.
    textprintf(screen, pfont, PANEL_LEFT_X, 264, COLOUR_TEXT, "Speed x%d", speed);
  }
}
