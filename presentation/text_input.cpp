#include "presentation/text_input.h"

#include <algorithm>
#include <cstring>

#include "platform/allegro.h"
#include "platform/key_roles.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/palette.h"
#include "presentation/save_under.h"

static bool accepted(int c, unsigned char freeText) {
  if (freeText) return c >= 32 && c <= 126;
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Deletes the character at `at`; the ones after it move one place left.
static void deleteAt(char *text, int &count, int at) {
  memmove(text + at, text + at + 1, count - at);
  count--;
}

char *kinput(short x, short y, const char *initial, unsigned char &length, unsigned char freeText,
             unsigned char escapable, const TextStep &step) {
  // Typed as it is: no key stands for another, and the gamepad is not heard.
  KeysFor typing(KEYS_AS_TYPED);
  const int max = length;
  const int w = 8 * max, h = 16;
  char *text = new char[max + 1];
  int count = 0;
  while (count < max && initial[count]) {
    text[count] = initial[count];
    count++;
  }
  text[count] = '\0';
  int cursor = 0;

  // Without memory for the background the field is painted in the background colour
  // instead, before every pass and when it goes.
  SaveUnder under(x, y, w, h);
  auto restore = [&] {
    if (!under.putBack()) rectfill(screen, x, y, x + w - 1, y + h - 1, COLOUR_BACKGROUND);
  };
  set_color(COLOUR_CURSOR, &basePal[accentColour()]);

  char *result = nullptr;
  for (;;) {
    restore();
    textprintf(screen, pfont, x, y, COLOUR_HIGHLIGHT, "%s", text);
    if (cursor < max) hline(screen, x + 8 * cursor, y + 15, x + 8 * cursor + 7, COLOUR_CURSOR);

    int c = 0;
    int code = readTypedKey(c);
    if (quitRequested()) break;
    if (code == KEY_ESC && escapable) break;
    if (code == KEY_LEFT && cursor > 0) cursor--;
    if (code == KEY_RIGHT && cursor < count) cursor++;
    if (code == KEY_HOME) cursor = 0;
    if (code == KEY_END) cursor = count;
    if (code == KEY_BACKSPACE && cursor > 0) deleteAt(text, count, --cursor);
    if (code == KEY_DEL && cursor < count) deleteAt(text, count, cursor);
    std::string stepped;
    if ((code == KEY_UP || code == KEY_DOWN) && step) stepped = step(text, code == KEY_UP ? -1 : 1);
    if (!stepped.empty()) {
      const std::string &name = stepped;
      count = (int)std::min(name.size(), (size_t)max);
      memcpy(text, name.data(), count);
      text[count] = '\0';
      cursor = count;
    }
    if (code == KEY_ENTER && count > 0) {
      result = new char[count + 1];
      memcpy(result, text, count + 1);
      break;
    }
    if (accepted(c, freeText) && count < max) {
      memmove(text + cursor + 1, text + cursor, count - cursor + 1);
      text[cursor++] = (char)c;
      count++;
    }
  }

  restore();
  delete[] text;
  length = (unsigned char)(count + 1);
  return result;
}
