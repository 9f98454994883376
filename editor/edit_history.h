// The editor's undo and redo: the level's board, start and title before each change,
// kept as whole copies. Cursor, current tile and picker slot are no part of it.
#pragma once
#include <deque>
#include <string>

#include "play/rules/course.h"

// Changes that can be taken back; the oldest are forgotten beyond it.
const size_t HISTORY_STEPS = 200;

// The level as the editor changes it.
struct LevelSnapshot {
  unsigned char map[BOARD_CELLS];
  unsigned char startX, startY, startDir;
  bool hasTitle;
  std::string title;
};

struct EditHistory {
  std::deque<LevelSnapshot> undo;  // newest last
  std::deque<LevelSnapshot> redo;  // the next to put back last
};

LevelSnapshot snapshotOf(const CourseClass &level);

// Before a change to `level`: keeps it as it is, and forgets what could be redone.
void rememberChange(EditHistory &history, const CourseClass &level);

// U and R: `level` goes back to before its last change, or on to the change last
// taken back. False, with nothing changed, when there is none.
bool undoChange(EditHistory &history, CourseClass &level);
bool redoChange(EditHistory &history, CourseClass &level);

// A level opened from a file starts a history of its own.
void forgetHistory(EditHistory &history);
