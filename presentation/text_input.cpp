#include "presentation/text_input.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/allegro.h"
#include "platform/key_roles.h"
#include "platform/waits.h"
#include "presentation/datafile.h"
#include "presentation/letter_picker.h"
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

// What the field holds while it is open.
struct Field {
  char *text;
  int count, cursor, max;
};

// Puts `name` in the field, the cursor behind it.
static void putName(Field &f, const std::string &name) {
  f.count = (int)std::min(name.size(), (size_t)f.max);
  memcpy(f.text, name.data(), f.count);
  f.text[f.count] = '\0';
  f.cursor = f.count;
}

static void insertAt(Field &f, char c) {
  if (f.count >= f.max) return;
  memmove(f.text + f.cursor + 1, f.text + f.cursor, f.count - f.cursor + 1);
  f.text[f.cursor++] = c;
  f.count++;
}

// What a press of the gamepad's asks of the field.
enum PadAsks { PAD_GOES_ON, PAD_TAKES_THE_LINE, PAD_GIVES_UP };

// A press of the pad's `role` with the picker up: the mark moves, a name is stepped, a
// character typed or deleted.
static PadAsks padPress(Field &f, int role, const std::string &cells, int &mark, const TextStep &step,
                        bool escapable) {
  switch (role) {
    case ROLE_LEFT: mark = pickerMarkMoved(cells, mark, -1, 0); break;
    case ROLE_RIGHT: mark = pickerMarkMoved(cells, mark, 1, 0); break;
    case ROLE_UP:
    case ROLE_DOWN:
      if (!step) {
        mark = pickerMarkMoved(cells, mark, 0, role == ROLE_UP ? -1 : 1);
        break;
      }
      {
        std::string stepped = step(f.text, role == ROLE_UP ? -1 : 1);
        if (stepped.empty()) break;
        putName(f, stepped);
        // A name stepped to is most likely the one wanted: the first button takes it.
        mark = (int)cells.size() - 1;
      }
      break;
    case ROLE_CONFIRM:
      if (cells[mark] == PICK_DONE) return PAD_TAKES_THE_LINE;
      if (cells[mark] != PICK_DELETE) {
        insertAt(f, cells[mark]);
        break;
      }
      // the cell "Del" deletes as the second button does
      [[fallthrough]];
    case ROLE_BACK:
      if (f.cursor > 0) {
        deleteAt(f.text, f.count, --f.cursor);
        break;
      }
      if (role == ROLE_BACK && f.count == 0 && escapable) return PAD_GIVES_UP;
      break;
    case ROLE_PAUSE: return PAD_TAKES_THE_LINE;
  }
  return PAD_GOES_ON;
}

char *kinput(short x, short y, const char *initial, unsigned char &length, unsigned char freeText,
             unsigned char escapable, const TextStep &step, bool picker) {
  // Typed as it is: no key stands for another; the gamepad is heard only with the
  // picker.
  KeysFor typing(picker ? KEYS_TYPED_OR_PICKED : KEYS_AS_TYPED);
  const int max = length;
  const int w = 8 * max, h = 16;
  Field f = {new char[max + 1], 0, 0, max};
  while (f.count < max && initial[f.count]) {
    f.text[f.count] = initial[f.count];
    f.count++;
  }
  f.text[f.count] = '\0';
  char *const text = f.text;

  // Without memory for the background the field is painted in the background colour
  // instead, before every pass and when it goes.
  SaveUnder under(x, y, w, h);
  auto restore = [&] {
    if (!under.putBack()) rectfill(screen, x, y, x + w - 1, y + h - 1, COLOUR_BACKGROUND);
  };
  set_color(COLOUR_CURSOR, &basePal[accentColour()]);

  const std::string cells = pickerCells(freeText);
  const PickerArea area = pickerArea(cells);
  std::optional<SaveUnder> underPicker;
  if (picker) underPicker.emplace(area.x, area.y, area.w, area.h);
  auto restorePicker = [&] {
    if (!underPicker->putBack())
      rectfill(screen, area.x, area.y, area.x + area.w - 1, area.y + area.h - 1, COLOUR_BACKGROUND);
  };
  bool pickerShown = picker && lastKeyFromPad();
  int mark = 0;

  char *result = nullptr;
  for (;;) {
    restore();
    textprintf(screen, pfont, x, y, COLOUR_HIGHLIGHT, "%s", text);
    if (f.cursor < max) hline(screen, x + 8 * f.cursor, y + 15, x + 8 * f.cursor + 7, COLOUR_CURSOR);
    if (pickerShown) {
      restorePicker();
      drawPicker(cells, mark);
    }

    int c = 0;
    int code = readTypedKey(c);
    if (quitRequested()) break;
    int role = padRoleOf(c);
    if (role >= 0 && !picker) c = keystrokeOfKey(code) & 0xff;  // pressed before the field opened
    if (role >= 0 && picker) {
      bool button = role == ROLE_CONFIRM || role == ROLE_BACK || role == ROLE_PAUSE;
      bool wasShown = pickerShown;
      pickerShown = true;
      if (button && !wasShown) continue;
      PadAsks asks = padPress(f, role, cells, mark, step, escapable);
      if (asks == PAD_GIVES_UP) break;
      // Done here, but for the line taken as Enter takes it.
      code = asks == PAD_TAKES_THE_LINE ? KEY_ENTER : 0;
      c = 0;
    }
    if (code == KEY_ESC && escapable) break;
    if (code == KEY_LEFT && f.cursor > 0) f.cursor--;
    if (code == KEY_RIGHT && f.cursor < f.count) f.cursor++;
    if (code == KEY_HOME) f.cursor = 0;
    if (code == KEY_END) f.cursor = f.count;
    if (code == KEY_BACKSPACE && f.cursor > 0) deleteAt(text, f.count, --f.cursor);
    if (code == KEY_DEL && f.cursor < f.count) deleteAt(text, f.count, f.cursor);
    std::string stepped;
    if ((code == KEY_UP || code == KEY_DOWN) && step) stepped = step(text, code == KEY_UP ? -1 : 1);
    if (!stepped.empty()) putName(f, stepped);
    if (code == KEY_ENTER && f.count > 0) {
      result = new char[f.count + 1];
      memcpy(result, text, f.count + 1);
      break;
    }
    if (accepted(c, freeText)) insertAt(f, (char)c);
  }

  restore();
  if (pickerShown) restorePicker();
  delete[] text;
  length = (unsigned char)(f.count + 1);
  return result;
}
