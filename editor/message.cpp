#include "editor/message.h"

#include "platform/allegro.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"

void message(const char *text) { textprintf(screen, pfont, 24, 200, COLOUR_HIGHLIGHT, " %s ", text); }
