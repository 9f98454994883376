// The level editor's side panel right of the board: the game's name, the commands
// with their keys in the accent colour of the time of day, and the tile that Space
// puts down.
#pragma once

// Where the preview of the current tile stands.
const int PREVIEW_X = 548;
const int PREVIEW_Y = 400;

// Draws the whole panel for the current tile `code` (1 to 22, or 29 to 32 for the
// hero's start) and leaves the text background at colour 11, which the editor's
// prompts rely on.
void printInfo(unsigned char code);
