/*
 * Stretches one of two datafile pictures onto the screen; its masked pixels leave what was drawn
 * before showing through.
 */
#include "presentation/title_picture.h"

#include "platform/allegro.h"
#include "presentation/datafile.h"
#include "presentation/layout.h"
#include "presentation/palette.h"

int drawTitlePicture() {
  bool day = isDay();
  BITMAP *picture = (BITMAP *)dfil[day ? OBJ_DAY_PICTURE : OBJ_NIGHT_PICTURE].dat;
  stretch_sprite(screen, picture, PICTURE_X, PICTURE_Y, PICTURE_W, PICTURE_H);
  return day ? COLOUR_DAY : COLOUR_NIGHT;
}
