/*
 * Keeps whole-level snapshots on two stacks; undo and redo are one step with the stacks swapped,
 * which stores the present level on one and restores the newest entry of the other.
 */
#include "editor/edit_history.h"

#include <cstring>

LevelSnapshot snapshotOf(const CourseClass &level) {
  LevelSnapshot s;
  memcpy(s.map, level.map, sizeof s.map);
  s.startX = level.startX;
  s.startY = level.startY;
  s.startDir = level.startDir;
  // The flag keeps a null title apart from an empty one, which s.title alone could not.
  s.hasTitle = level.title != nullptr;
  s.title = level.title ? level.title : "";
  return s;
}

namespace {
void restore(CourseClass &level, const LevelSnapshot &s) {
  memcpy(level.map, s.map, sizeof level.map);
  level.startX = s.startX;
  level.startY = s.startY;
  level.startDir = s.startDir;
  replaceTitle(level, s.hasTitle ? s.title.c_str() : nullptr);
}

// Moves `level` to the newest snapshot of `from`, keeping where it was in `to`.
bool step(std::deque<LevelSnapshot> &from, std::deque<LevelSnapshot> &to, CourseClass &level) {
  if (from.empty()) return false;
  to.push_back(snapshotOf(level));
  restore(level, from.back());
  from.pop_back();
  return true;
}
}  // namespace

void rememberChange(EditHistory &history, const CourseClass &level) {
  history.undo.push_back(snapshotOf(level));
  // Trimming undo bounds both stacks: a step only moves one entry across, so together they hold at
  // most 200.
  if (history.undo.size() > HISTORY_STEPS) history.undo.pop_front();
  history.redo.clear();
}

bool undoChange(EditHistory &history, CourseClass &level) { return step(history.undo, history.redo, level); }

bool redoChange(EditHistory &history, CourseClass &level) { return step(history.redo, history.undo, level); }

void forgetHistory(EditHistory &history) {
  history.undo.clear();
  history.redo.clear();
}
