#include "screens/watch_run.h"

#include "play/attempt.h"
#include "play/rules/run_check.h"
#include "presentation/status_panel.h"

int watchRun(const RunFile &run, const std::string &folder) {
  int watched = 0;
  // The panel says whose run it is and its time; the speed chosen holds to its end.
  WatchControls controls;
  controls.player = run.player;
  controls.total = run.course.empty() && run.levels.size() == 1 ? run.levels[0].seconds : run.total;
  for (size_t i = 0; i < run.levels.size(); i++) {
    const LevelRun &levelRun = run.levels[i];
    CourseClass level;
    std::string error;
    if (!levelOfRun(levelRun, folder, level, error)) break;
    Attempt a;
    a.level = &level;
    a.title = level.title && level.title[0] ? level.title : levelRun.file;
    // The panel as play showed it: the course's level number, or the level file.
    a.panelLine = levelRun.builtIn >= 0 ? courseNrText((short)levelRun.builtIn, NUM_LEVELS) : levelRun.file;
    // An own level's fewest moves, as playing it worked them out.
    a.fewestMoves = levelRun.builtIn >= 0 ? level.bestMoves : FEWEST_MOVES_CHECKED;
    a.runTokens = levelRun.tokens.c_str();
    a.watching = &controls;
    AttemptEnd end = playAttempt(a);
    releaseTitle(level);
    if (end.outcome != PLAY_FINISHED) break;
    watched++;
  }
  return watched;
}
