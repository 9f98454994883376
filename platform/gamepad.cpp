#include "platform/gamepad.h"

#include <dirent.h>
#include <linux/joystick.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

// The joystick interface's button map is sized by its own KEY_MAX, which the graphics
// library's header takes for its keys: both are read before that header.
static const int BUTTON_MAP_SIZE = KEY_MAX - BTN_MISC + 1;
static const unsigned long GET_BUTTON_MAP = JSIOCGBTNMAP;

#include "platform/allegro.h"
#include "platform/device_watch.h"
#include "platform/keyboard.h"

static std::string padDevice;
static int padFd = -1;
// The device's folder, watched for the pad coming (back).
static DeviceWatch padWatch;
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

// The descriptors open now.
static std::vector<int> openDescriptors() {
  std::vector<int> open;
  if (DIR *dir = opendir("/proc/self/fd")) {
    while (dirent *e = readdir(dir))
      if (e->d_name[0] != '.' && atoi(e->d_name) != dirfd(dir)) open.push_back(atoi(e->d_name));
    closedir(dir);
  }
  return open;
}

// The file an open descriptor names; "" for none.
static std::string nameOf(int fd) {
  char link[PATH_MAX];
  ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
  return n > 0 ? std::string(link, n) : "";
}

static std::string realPathOf(const std::string &path) {
  char *real = realpath(path.c_str(), nullptr);
  std::string name = real ? real : "";
  free(real);
  return name;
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

// Tells the keyboard of each role that went down or up since the last read.
static void tellRoles(bool gone) {
  for (int role = 0; role < ROLE_COUNT; role++) {
    bool now = !gone && padHolds(role);
    if (now == held[role]) continue;
    held[role] = now;
    notePadRole((KeyRole)role, now);
  }
}

// Closes the pad, letting go of its roles.
static void closePad() {
  if (padFd < 0) return;
  tellRoles(true);
  remove_joystick();
  padFd = -1;
}

// Whether the open pad is still the device the path names: a pad plugged in again is
// a device made anew.
static bool padIsAtPath() {
  struct stat open, named;
  return padFd >= 0 && fstat(padFd, &open) == 0 && stat(padDevice.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Opens the pad at its device, when a joystick is there; a pad open on a device that
// its path no longer names is closed first.
static void openPad() {
  if (padIsAtPath()) return;
  closePad();
  // The library opens the device its configuration names; the game's configuration
  // is put in force for that one call.
  std::string config = "[joystick]\njoystick_device_0 = " + padDevice + "\n";
  std::string named = realPathOf(padDevice);
  std::vector<int> before = openDescriptors();
  push_config_state();
  set_config_data(config.data(), (int)config.size());
  int installed = install_joystick(JOY_TYPE_LINUX_ANALOGUE);
  pop_config_state();
  bool opened = installed == 0 && num_joysticks > 0;
  // The library keeps the device's descriptor to itself: the first new one that names
  // it (the library opens its first joystick first). A failed start leaves open what
  // it opened (it returns without closing a device that does not answer the joystick's
  // requests, a plain file or a folder for one): closed here, so that nothing is left
  // behind however often a device that is no joystick comes.
  for (int fd : openDescriptors()) {
    if (std::find(before.begin(), before.end(), fd) != before.end()) continue;
    std::string name = nameOf(fd);
    bool device = !named.empty() && name == named;
    bool joystick = device || name.rfind("/dev/input/js", 0) == 0 || name.rfind("/dev/js", 0) == 0;
    if (opened && device && padFd < 0)
      padFd = fd;
    else if (!opened && joystick)
      close(fd);
  }
  if (padFd < 0) {
    if (installed == 0) remove_joystick();
    return;
  }
  readLayout(padFd);
  // What is held as the pad comes (the game starts, the pad is plugged in) is no
  // press: its roles start released, and a role acts once pressed anew.
  poll_joystick();
  for (int role = 0; role < ROLE_COUNT; role++) held[role] = padHolds(role);
}

void openGamepad(const std::string &device, const Bindings &padButtons) {
  closeGamepad();
  buttons = padButtons;
  padDevice = device;
  // Watched first, so that a pad that comes while it is opened is seen.
  startDeviceWatch(padWatch, device);
  openPad();
}

void closeGamepad() {
  closePad();
  stopDeviceWatch(padWatch);
}

int gamepadFd() { return padFd; }

int gamepadWatchFd() { return padWatch.fd; }

void readGamepad() {
  if (padFd >= 0) {
    pollfd p = {padFd, POLLIN, 0};
    if (poll(&p, 1, 0) > 0) {
      poll_joystick();
      // Still told of once the library has read all, with nothing to read: the device
      // is gone (unplugged, or its last writer left), and would wake every wait from
      // now on.
      int pending = 0;
      bool gone = poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) &&
                  !(ioctl(padFd, FIONREAD, &pending) == 0 && pending > 0);
      if (gone)
        closePad();
      else
        tellRoles(false);
    }
  }
  // A pad plugged in (again) or unplugged: its device made or removed in the watched
  // folder.
  if (deviceMayHaveChanged(padWatch)) openPad();
}
