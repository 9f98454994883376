// The status panel right of the board, one printed line per value. Every line is
// printed in colour 0 over the text background in force (colour 11 during play), so a
// new value paints over the old one.
#pragma once
#include <cstdint>
#include <string>

// "Level %d / %d" with levelIndex + 1 and the number of built-in levels, at (504, 32).
void printCourseNr(short levelIndex);
// The same words for level `levelIndex` + 1 of a course of `levels`.
std::string courseNrText(short levelIndex, short levels);
// `text` where the level's number stands, at (504, 32): "Level 3 / 11", a file's name.
void printLevelLine(const char *text);

// The level clock as minutes and seconds, at least two digits each, at (504, 64).
void printLevelTime(int32_t levelSeconds);

// "%d / %d keys" with the keys taken and the level's `keys` ("key" for a level of one
// key), at (504, 96).
void printNrKeys(short keysTaken, short keys);

// "%d moves", at (504, 144).
void printNrMoves(short moves);

// "out of %d necessary" with the level's best-known moves at (488, 168); nothing
// when none is known (0).
void printBestMoves(short bestMoves);

// While a run is watched, under the panel's lines where play shows nothing: "Watching"
// and the run's player (its first 10 characters; "Watching a run" for none) at (488,
// 216), "in" and its time at (488, 232); and the speed ("Speed x2") or "Paused" at
// (488, 264).
void printWatchLines(const std::string &player, int32_t seconds);
void printWatchSpeed(int speed, bool paused);
