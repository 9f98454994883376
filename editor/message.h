// The editor's message line across the board.
#pragma once

// Shows " text " at (24, 200) in colour 18 over the text background in force (the
// editor keeps colour 11). Restores nothing: the editor's next redraw covers it.
void message(const char *text);
