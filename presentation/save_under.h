// What a box, a banner, a field or a question covers on the screen, kept in a memory
// bitmap while it is up so that it can be put back as it was.
#pragma once

#include "platform/allegro.h"

class SaveUnder {
 public:
  // Copies the screen's w x h rectangle at (x, y). Without memory for the copy nothing
  // is kept, and what is drawn over the rectangle stays.
  SaveUnder(int x, int y, int w, int h);
  // Frees the copy; the screen is left as it is.
  ~SaveUnder();
  SaveUnder(const SaveUnder &) = delete;
  SaveUnder &operator=(const SaveUnder &) = delete;

  // Puts the rectangle back as it was copied (it may be put back more than once).
  // Returns false, drawing nothing, when there was no memory for the copy.
  bool putBack() const;

 private:
  BITMAP *copy;
  int x, y, w, h;
};
