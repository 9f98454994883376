// Levels drawn as text: 20 lines of 20 letters, one letter a cell, north row first.
// The built-in maps are written this way, the level tool reads and prints it, and the
// tests draw their boards in it. The legend:
//   .  empty ground      T  tree             S  stub            K  key
//   G  closed gate       O  open gate
//   1  red switch        2  green switch     3  blue switch
//   R  red pipe NS       r  red pipe WE
//   I  green pipe NS     -  green pipe WE
//   B  blue pipe NS      b  blue pipe WE
//   Y  red&green NS      y  red&green WE
//   M  red&blue NS       m  red&blue WE
//   C  green&blue NS     c  green&blue WE
//   X  spinpipe NS       x  spinpipe WE
//   ^ < > v  the hero's start, facing north, west, east, south
// Level files can also hold codes that the built-in maps never do:
//   F  pipe floor NS (23)    f  pipe floor WE (24)
//   n w s e  the part of a tree reaching in from the north, west, south, east (25 to 28)
#pragma once
#include <string>
#include <vector>

#include "play/rules/course.h"

// The letter of every code 0 to 32, in code order.
constexpr char LEVEL_LETTERS[] = ".TSKGO123RrI-BbYyMmCcXxFfnwse^<>v";

// Tile code of a legend letter, start markers 29 to 32 included; -1 for any other
// character. Usable by the compiler, which turns the built-in maps into bytes with it.
constexpr int codeOfLetter(char letter) {
  for (int code = 0; LEVEL_LETTERS[code] != '\0'; code++)
    if (LEVEL_LETTERS[code] == letter) return code;
  return -1;
}

// Letter of a tile code 0 to 32.
char letterOfCode(int code);

// The rows of a level written as text: one row a line, ending in \n or \r\n, with
// trailing blanks and tabs dropped; empty lines and lines starting with # are skipped.
std::vector<std::string> rowsOfText(const std::string &text);

// Fills the map, keys and start of `course` from exactly 20 rows of 20 letters; a
// start marker becomes empty ground and the last marker in row order wins. The
// title and bestMoves are left alone. Returns false, with the reason in `error` and
// `course` unchanged, for a wrong row count or length, an unknown letter or no start.
bool courseFromRows(const std::vector<std::string> &rows, CourseClass &course, std::string &error);

// The level's 20 rows, with the start marker drawn on the start cell.
std::vector<std::string> rowsOfCourse(const CourseClass &course);
