/*
 * Holds a screen rectangle in a bitmap the object owns; a null copy stands for a failed
 * allocation.
 */
#include "presentation/save_under.h"

SaveUnder::SaveUnder(int x, int y, int w, int h) : copy(create_bitmap(w, h)), x(x), y(y), w(w), h(h) {
  if (copy) blit(screen, copy, x, y, 0, 0, w, h);
}

SaveUnder::~SaveUnder() {
  if (copy) destroy_bitmap(copy);
}

bool SaveUnder::putBack() const {
  if (copy) blit(copy, screen, 0, 0, x, y, w, h);
  return copy != nullptr;
}
