// What the whole run takes from the data file at start-up, and the game's files in
// its folder.
#pragma once
#include <string>

// Opens the data file `fileName` and takes from it what every screen uses: the
// palette and the washed-out one derived from it, the font, the tile table and the
// hero's frames. The file stays open until shutdown. Returns 0, or -1 when the file
// is missing or broken (nothing is taken then); a name that is there but no plain
// file of a data file's size, or one closed to us, is said in one line on standard
// error, and never waited on.
int openGameData(const char *fileName);

// Takes those from the data file already open in dfil.
void takeGameData();

// Whether `name` is a file the game writes in its folder: "score.hi", a level file or
// a course's best times.
bool isGameFile(const std::string &name);

// The folder of the courses that come with the game: "courses" beside the data file
// the game runs with, followed through the link that the launcher makes in the
// player's folder to the installed one. Empty when there is no such folder.
std::string shippedCoursesFolder();
