#include "platform/gamepad.h"

#include <dirent.h>
#include <linux/joystick.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

// The joystick interface's button map is sized by its own KEY_MAX, which the graphics
// library's header takes for its keys: both are read before that header.
static const int BUTTON_MAP_SIZE = KEY_MAX - BTN_MISC + 1;
static const unsigned long GET_BUTTON_MAP = JSIOCGBTNMAP;

#include "platform/allegro.h"
#include "platform/keyboard.h"

static int padFd = -1;
static Bindings buttons = defaultPadButtons();
static int startButton = -1;
// The sticks and axes that steer: the left stick and the directional pad.
struct Steering {
  int stick, which;
};
static Steering steering[2][2];  // [left stick, pad][x, y]
// Each role as the gamepad held it when last read.
static bool held[ROLE_COUNT];

static bool padHolds(int role) {
  for (int b : buttons.of[role]) {
    int button = b == START_BUTTON ? startButton : b;
    if (button >= 0 && button < joy[0].num_buttons && joy[0].button[button].b) return true;
  }
  if (role > ROLE_RIGHT) return false;
  // Up and left are the axes' low ends, down and right their high ends.
  int which = role == ROLE_UP || role == ROLE_DOWN ? 1 : 0;
  bool low = role == ROLE_UP || role == ROLE_LEFT;
  for (auto &s : steering) {
    const Steering &a = s[which];
    if (a.stick < 0 || a.stick >= joy[0].num_sticks) continue;
    const JOYSTICK_AXIS_INFO &axis = joy[0].stick[a.stick].axis[a.which];
    if (low ? axis.d1 : axis.d2) return true;
  }
  return false;
}

bool stickOfAxis(int axis, int axes, int &stick, int &which) {
  for (int s = 0, a = 0; s < MAX_JOYSTICK_STICKS && a < axes; s++) {
    if (a == axes - 1) {
      if (axis == a) return stick = s, which = 0, true;
      a++;
    } else {
      if (axis == a || axis == a + 1) return stick = s, which = axis - a, true;
      a += 2;
    }
  }
  return false;
}

// The descriptor the library opened `device` with: the one that names it.
static int descriptorOf(const std::string &device) {
  char *wanted = realpath(device.c_str(), nullptr);
  if (!wanted) return -1;
  int found = -1;
  if (DIR *dir = opendir("/proc/self/fd")) {
    while (dirent *e = readdir(dir)) {
      char link[PATH_MAX];
      std::string path = std::string("/proc/self/fd/") + e->d_name;
      ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
      if (n <= 0) continue;
      link[n] = 0;
      // The last one opened: the library's, not a copy the game inherited.
      if (std::string(link) == wanted) found = std::max(found, atoi(e->d_name));
    }
    closedir(dir);
  }
  free(wanted);
  return found;
}

// The device's own map of its axes and buttons, where it gives one: which axes are the
// left stick and the directional pad, which button is start.
static void readLayout(int fd) {
  for (auto &s : steering)
    for (auto &a : s) a = {-1, 0};
  unsigned char axes = 0;
  if (ioctl(fd, JSIOCGAXES, &axes) < 0) axes = 0;
  unsigned char axisMap[ABS_CNT] = {};
  bool mapped = ioctl(fd, JSIOCGAXMAP, axisMap) >= 0;
  for (int a = 0; a < axes; a++) {
    int code = mapped ? axisMap[a] : a;
    int place = code == ABS_X ? 0 : code == ABS_Y ? 1 : code == ABS_HAT0X ? 2 : code == ABS_HAT0Y ? 3 : -1;
    if (place < 0) continue;
    Steering &s = steering[place / 2][place % 2];
    stickOfAxis(a, axes, s.stick, s.which);
  }
  unsigned short buttonMap[BUTTON_MAP_SIZE] = {};
  startButton = -1;
  if (ioctl(fd, GET_BUTTON_MAP, buttonMap) >= 0)
    for (int b = 0; b < joy[0].num_buttons && startButton < 0; b++)
      if (buttonMap[b] == BTN_START) startButton = b;
}

void openGamepad(const std::string &device, const Bindings &padButtons) {
  buttons = padButtons;
  // The library opens the device its configuration names; the game's configuration
  // is put in force for that one call.
  std::string config = "[joystick]\njoystick_device_0 = " + device + "\n";
  push_config_state();
  set_config_data(config.data(), (int)config.size());
  bool opened = install_joystick(JOY_TYPE_LINUX_ANALOGUE) == 0 && num_joysticks > 0;
  pop_config_state();
  if (!opened) return;
  padFd = descriptorOf(device);
  if (padFd < 0) {
    remove_joystick();
    return;
  }
  readLayout(padFd);
  // What is held as the game starts is no press.
  poll_joystick();
  for (int role = 0; role < ROLE_COUNT; role++) held[role] = padHolds(role);
}

int gamepadFd() { return padFd; }

void readGamepad() {
  if (padFd < 0) return;
  pollfd p = {padFd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return;
  poll_joystick();
  // Still told of once the library has read all, with nothing to read: the device is
  // gone (unplugged, or its last writer left), and would wake every wait from now on.
  int pending = 0;
  bool gone = poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) &&
              !(ioctl(padFd, FIONREAD, &pending) == 0 && pending > 0);
  if (gone) {
    remove_joystick();
    padFd = -1;
  }
  for (int role = 0; role < ROLE_COUNT; role++) {
    bool now = !gone && padHolds(role);
    if (now == held[role]) continue;
    held[role] = now;
    notePadRole((KeyRole)role, now);
  }
}
