// The life of the program: start-up, the game, shutdown.
#include <cstdio>
#include <string>

#include "platform/allegro.h"
#include "platform/rules/file_replace.h"
#include "platform/keyboard.h"
#include "platform/quit_requests.h"
#include "platform/video.h"
#include "platform/waits.h"
#include "play/rules/run_check.h"
#include "play/rules/run_file.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "screens/intro.h"
#include "screens/rules/hiscore.h"
#include "screens/watch_run.h"
#include "shell/course_sequence.h"
#include "shell/game_data.h"
#include "shell/options.h"
#include "shell/title_menu.h"

// Reads the run file `fileName` for --watch, and checks that it holds; says why on
// standard error when it cannot be watched.
static bool readRunToWatch(const std::string &fileName, RunFile &run, std::string &folder) {
  std::string error;
  if (!readRunFile(fileName.c_str(), run, error)) {
    fprintf(stderr, "brumo2: %s: %s\n", fileName.c_str(), error.c_str());
    return false;
  }
  size_t slash = fileName.rfind('/');
  folder = slash == std::string::npos ? "" : slash == 0 ? "/" : fileName.substr(0, slash);
  RunCheck check = checkRun(run, folder);
  if (check.verdict != RUN_HOLDS) {
    std::string where = check.level >= 0 ? "level " + std::to_string(check.level + 1) + ": " : "";
    std::string why = check.verdict == RUN_NO_LEVEL ? check.detail : runVerdictText(check.verdict);
    fprintf(stderr, "brumo2: %s: %s%s\n", fileName.c_str(), where.c_str(), why.c_str());
    return false;
  }
  return true;
}

int main(int argc, char **argv) {
  // Help, the version and a bad command line end here, before any window opens.
  int status = readCommandLine(argc, argv);
  if (status >= 0) return status;
  // A run to watch is read and checked before any window opens.
  RunFile watched;
  std::string watchedFolder;
  if (!runToWatch().empty() && !readRunToWatch(runToWatch(), watched, watchedFolder)) return 1;
  // A signal while the library starts waits for the game's own handlers.
  holdQuitSignals();
  // Every byte of a text is one character.
  set_uformat(U_ASCII);
  // Without a display the library cannot even start; that is the video mode failing too.
  int started = startGraphics() == 0;
  // The game keeps time and paces itself on its own steady clock: the library's timer,
  // whose thread would wake the game about 36 times a second, is never installed.
#ifdef BRUMO_LIBRARY_TIMER
  if (started) install_timer();
#endif
  // Closing the window or a signal ends the game through the shutdown below.
  catchQuitRequests();
  set_color_depth(8);
  if (!started || openVideo(displayForThisRun()) < 0) {
    std::string reason = videoFailure(started);
    allegro_exit();
    fprintf(stderr, "%s\n", reason.c_str());
    printf("Unable to set graphics mode. Sorry.");
    return 0;
  }
  install_keyboard();
  watchKeyboard();
  useKeysAndGamepad();
  // The display's events are handled in the game's own waits, which sleep until
  // something happens, instead of by the library's thread that looks every millisecond.
  takeDisplayInput();

  if (openGameData(DATA_FILE_NAME) < 0) {
    allegro_exit();
    printf("The file brumo2.dat is either broken or missing. Sad but true.");
    return 0;
  }
  set_pallete(basePal);
  if (!watched.levels.empty()) {
    // Watching writes nothing: the best times are neither read nor written.
    watchRun(watched, watchedFolder);
  } else {
    // A save cut short by a kill leaves its new file behind.
    removeLeftoverTemporaries(".", isGameFile);
    loadHiscore();

    intro();
    // The menu comes back after every game and every screen it runs, until "Quit".
    while (running) {
      titleMenu();
      courseSequence();
    }

    saveHiscore();
  }
  unload_datafile(dfil);
  allegro_exit();
  printf("Thanks for playing Brumo 2 by du Vorin.");
  if (displayLost()) {
    fprintf(stderr, "The connection to the display was lost: the game ended.\n");
    return 1;
  }
  return exitStatus;
}
END_OF_MAIN()
