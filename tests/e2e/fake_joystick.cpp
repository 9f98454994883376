// A stand-in gamepad for the end-to-end tests, loaded into the game with LD_PRELOAD.
// The test makes a named pipe and names it in the settings file as the gamepad's
// device and in BRUMO_FAKE_JOYSTICK; the graphics library opens it as it would open
// /dev/input/js0 and reads from it the events of the Linux joystick interface, which
// the test writes. A pipe answers none of the joystick's own requests, so this answers
// them for that one file: a pad of 8 axes (the left stick, a trigger, the right stick,
// a trigger and the directional pad, as common pads give them) and 11 buttons, its
// start button the eighth. Every other request goes to the real ioctl.
#include <dlfcn.h>
#include <linux/joystick.h>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

static bool isStandIn(int fd) {
  const char *path = getenv("BRUMO_FAKE_JOYSTICK");
  struct stat a, b;
  if (!path || fstat(fd, &a) != 0 || stat(path, &b) != 0) return false;
  return S_ISFIFO(a.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

extern "C" int ioctl(int fd, unsigned long request, ...) {
  va_list args;
  va_start(args, request);
  void *arg = va_arg(args, void *);
  va_end(args);
  if (isStandIn(fd)) {
    static const unsigned char AXES[8] = {ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ, ABS_HAT0X, ABS_HAT0Y};
    static const unsigned short BUTTONS[11] = {BTN_SOUTH, BTN_EAST,   BTN_NORTH, BTN_WEST,   BTN_TL,    BTN_TR,
                                               BTN_SELECT, BTN_START, BTN_MODE,  BTN_THUMBL, BTN_THUMBR};
    switch (request) {
      case JSIOCGVERSION: *(unsigned *)arg = JS_VERSION; return 0;
      case JSIOCGAXES: *(unsigned char *)arg = 8; return 0;
      case JSIOCGBUTTONS: *(unsigned char *)arg = 11; return 0;
      case JSIOCGAXMAP: memcpy(arg, AXES, sizeof AXES); return 0;
      case JSIOCGBTNMAP: memcpy(arg, BUTTONS, sizeof BUTTONS); return 0;
    }
  }
  auto real = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
  return real(fd, request, arg);
}
