// A gamepad plugged in and out: the watch for its device's folder, and the library's
// joystick opened afresh each time the device comes. The device is the end-to-end
// tests' stand-in, a named pipe in a scratch folder that tests/e2e/fake_joystick.cpp
// (linked into this program) answers the joystick's requests for; the test writes the
// Linux joystick interface's events into it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <vector>

#include "platform/allegro.h"
#include "platform/device_watch.h"
#include "platform/gamepad.h"
#include "platform/key_roles.h"
#include "platform/keyboard.h"
#include "support.h"
#include <allegro/platform/aintunix.h>

namespace {

TEST(DeviceWatch, PlacesOnTheWayToTheDevice) {
  const struct {
    const char *device;
    std::vector<WatchPlace> places;
  } cases[] = {
      {"/dev/input/js0", {{"/dev/input", "js0"}, {"/dev", "input"}, {"/", "dev"}}},
      {"/js0", {{"/", "js0"}}},
      {"js0", {{".", "js0"}}},
      {"pads//js0", {{"pads", "js0"}, {".", "pads"}}},
      {"", {}},
      {"/", {}},
  };
  for (const auto &c : cases) {
    std::vector<WatchPlace> places = placesOnPath(c.device);
    ASSERT_EQ(places.size(), c.places.size()) << c.device;
    for (size_t i = 0; i < places.size(); i++) {
      EXPECT_EQ(places[i].folder, c.places[i].folder) << c.device << ", place " << i;
      EXPECT_EQ(places[i].next, c.places[i].next) << c.device << ", place " << i;
    }
  }
}

TEST(DeviceWatch, WhatAnEventTells) {
  const struct {
    uint32_t mask;
    const char *name;
    bool deviceFolder;
    DeviceNews news;
  } cases[] = {
      // In the device's own folder: the device made, moved in, given its permissions...
      {IN_CREATE, "js0", true, NEWS_DEVICE},
      {IN_MOVED_TO, "js0", true, NEWS_DEVICE},
      {IN_ATTRIB, "js0", true, NEWS_DEVICE},
      // ... or removed, or moved away: the pad open on it has gone.
      {IN_DELETE, "js0", true, NEWS_DEVICE},
      {IN_MOVED_FROM, "js0", true, NEWS_DEVICE},
      {IN_CREATE, "js1", true, NEWS_NONE},
      {IN_ATTRIB, "event3", true, NEWS_NONE},
      {IN_ATTRIB, "", true, NEWS_NONE},  // the folder's own permissions
      // Above it: the next folder down the path made or moved in.
      {IN_CREATE | IN_ISDIR, "input", false, NEWS_PLACE},
      {IN_MOVED_TO | IN_ISDIR, "input", false, NEWS_PLACE},
      {IN_CREATE, "tty5", false, NEWS_NONE},
      {IN_CREATE, "js0", false, NEWS_NONE},
      {IN_DELETE | IN_ISDIR, "input", false, NEWS_NONE},
      // The watched folder gone, or events lost: wherever the watch is.
      {IN_DELETE_SELF, "", true, NEWS_PLACE},
      {IN_MOVE_SELF, "", false, NEWS_PLACE},
      {IN_IGNORED, "", true, NEWS_PLACE},
      {IN_Q_OVERFLOW, "", true, NEWS_PLACE},
  };
  for (const auto &c : cases) {
    std::string next = c.deviceFolder ? "js0" : "input";
    EXPECT_EQ(deviceNewsOf(c.mask, c.name, next, c.deviceFolder), c.news)
        << "mask " << std::hex << c.mask << " on '" << c.name << "' in " << (c.deviceFolder ? "the device's folder" : "a folder above");
  }
}

// The watch moves down the path as its folders are made, up again as they go, and
// tells of the device in its own folder only.
TEST(DeviceWatch, FollowsTheFoldersOnTheWay) {
  std::string dir = scratchDir();
  std::string a = dir + "/a", b = a + "/b", device = b + "/js0";
  DeviceWatch watch;
  ASSERT_TRUE(startDeviceWatch(watch, device));
  EXPECT_EQ(watchedFolder(watch), dir);
  EXPECT_FALSE(deviceMayHaveChanged(watch));

  ASSERT_EQ(mkdir(a.c_str(), 0755), 0);
  EXPECT_TRUE(deviceMayHaveChanged(watch)) << "a folder came: the device may be in it";
  EXPECT_EQ(watchedFolder(watch), a);
  ASSERT_EQ(mkdir(b.c_str(), 0755), 0);
  EXPECT_TRUE(deviceMayHaveChanged(watch));
  EXPECT_EQ(watchedFolder(watch), b);
  EXPECT_FALSE(deviceMayHaveChanged(watch)) << "nothing since";

  writeFile(b + "/event3", "");
  EXPECT_FALSE(deviceMayHaveChanged(watch)) << "another device";
  writeFile(device, "");
  EXPECT_TRUE(deviceMayHaveChanged(watch));
  ASSERT_EQ(chmod(device.c_str(), 0600), 0);
  EXPECT_TRUE(deviceMayHaveChanged(watch)) << "permissions given after the device was made";

  ASSERT_EQ(unlink((b + "/event3").c_str()), 0);
  EXPECT_FALSE(deviceMayHaveChanged(watch));
  ASSERT_EQ(unlink(device.c_str()), 0);
  EXPECT_TRUE(deviceMayHaveChanged(watch)) << "the device went";

  // The last device gone takes its folder with it; the folder and the device come back
  // between two looks.
  ASSERT_EQ(rmdir(b.c_str()), 0);
  deviceMayHaveChanged(watch);
  EXPECT_EQ(watchedFolder(watch), a);
  ASSERT_EQ(mkdir(b.c_str(), 0755), 0);
  writeFile(device, "");
  EXPECT_TRUE(deviceMayHaveChanged(watch));
  EXPECT_EQ(watchedFolder(watch), b);

  stopDeviceWatch(watch);
  EXPECT_EQ(watch.fd, -1);
  EXPECT_FALSE(deviceMayHaveChanged(watch));
}

// --- The gamepad on the stand-in device ---------------------------------------------

std::vector<int> openDescriptors() {
  std::vector<int> open;
  DIR *dir = opendir("/proc/self/fd");
  while (dirent *e = readdir(dir))
    if (e->d_name[0] != '.' && atoi(e->d_name) != dirfd(dir)) open.push_back(atoi(e->d_name));
  closedir(dir);
  return open;
}

// The library's Linux joystick, as its X system lists it (the tests run it without one).
_DRIVER_INFO *linuxJoysticks() { return _linux_joystick_driver_list; }

std::vector<int> keystrokes;
int takeKeystroke(int keystroke) {
  keystrokes.push_back(keystroke);
  return 0;
}

// The axes and buttons of the stand-in pad: the directional pad's x axis is its 7th.
const uint8_t BUTTON = 1, AXIS = 2, INITIAL = 0x80;
const uint8_t PAD_X = 6, FIRST_BUTTON = 0;

class Gamepad : public ::testing::Test {
 protected:
  std::string dir, folder, device;
  std::vector<int> before;
  _DRIVER_INFO *(*driversBefore)() = nullptr;
  int (*callbackBefore)(int) = nullptr;
  int writer = -1;

  void SetUp() override {
    dir = scratchDir();
    folder = dir + "/input";
    device = folder + "/js0";
    setenv("BRUMO_FAKE_JOYSTICK", device.c_str(), 1);
    driversBefore = system_driver->joystick_drivers;
    system_driver->joystick_drivers = linuxJoysticks;
    callbackBefore = keyboard_callback;
    keyboard_callback = takeKeystroke;
    keystrokes.clear();
    before = openDescriptors();
  }
  void TearDown() override {
    closeGamepad();
    if (writer >= 0) close(writer);
    EXPECT_EQ(openDescriptors(), before) << "the gamepad closed leaves no descriptor behind";
    keyboard_callback = callbackBefore;
    system_driver->joystick_drivers = driversBefore;
    unsetenv("BRUMO_FAKE_JOYSTICK");
    releaseKeys();
  }

  void event(uint8_t type, uint8_t number, int16_t value) {
    uint8_t bytes[8] = {0, 0, 0, 0, (uint8_t)(value & 0xff), (uint8_t)((value >> 8) & 0xff), type, number};
    ASSERT_EQ(write(writer, bytes, sizeof bytes), 8);
  }
  // The pad plugged in: a new device that appears whole at its name (made beside it,
  // its state written, then moved in), holding right on its directional pad and its
  // first button when `holding`, as the joystick interface tells a new reader first.
  void plugIn(bool holding) {
    mkdir(folder.c_str(), 0755);
    std::string made = folder + "/.js0-new";
    ASSERT_EQ(mkfifo(made.c_str(), 0600), 0);
    writer = open(made.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    event(AXIS | INITIAL, PAD_X, holding ? 32767 : 0);
    event(BUTTON | INITIAL, FIRST_BUTTON, holding ? 1 : 0);
    ASSERT_EQ(rename(made.c_str(), device.c_str()), 0);
  }
  // The pad unplugged: its device gone from the folder, and its last writer (so a read
  // of it ends); only one of the two with `nodeOnly` or `writerOnly`.
  void unplug(bool nodeOnly = false, bool writerOnly = false) {
    if (!nodeOnly) close(writer);
    if (!writerOnly) unlink(device.c_str());
    readGamepad();
    if (nodeOnly) close(writer);
    writer = -1;
  }
};

TEST_F(Gamepad, WithoutAPadOrItsFolderTheGameSaysNothing) {
  testing::internal::CaptureStderr();
  openGamepad(device, defaultPadButtons());
  readGamepad();
  EXPECT_EQ(gamepadFd(), -1);
  EXPECT_GE(gamepadWatchFd(), 0) << "the folder above is watched for the pad's";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(openDescriptors().size(), before.size() + 1) << "the watch alone";
}

// Plugged in, played, unplugged while held, and plugged in again, time after time:
// each time the pad plays on, what it holds as it comes is no press, and nothing is
// left open. A pad is gone when its device is (the second time, its folder too) or
// when reading it ends (the third time, its device left in place).
TEST_F(Gamepad, ComesBackEachTimeItIsPluggedIn) {
  KeysFor play(KEYS_IN_PLAY);
  openGamepad(device, defaultPadButtons());
  std::vector<int> watching = openDescriptors();
  // The pad's keystrokes carry its mark, a character the library hands the filter as '^'.
  const int ENTER = KEY_ENTER << 8 | '^';
  for (int time = 1; time <= 3; time++) {
    SCOPED_TRACE("plugged in time " + std::to_string(time));
    ASSERT_NO_FATAL_FAILURE(plugIn(true));
    readGamepad();
    ASSERT_GE(gamepadFd(), 0) << "the pad is opened as it comes";
    EXPECT_FALSE(keyHeld(KEY_RIGHT)) << "held as it came";
    EXPECT_TRUE(keystrokes.empty()) << "the button held as it came is no press";

    // Let go and pressed anew, it acts.
    event(AXIS, PAD_X, 0);
    event(BUTTON, FIRST_BUTTON, 0);
    readGamepad();
    EXPECT_FALSE(keyHeld(KEY_RIGHT));
    event(AXIS, PAD_X, 32767);
    event(BUTTON, FIRST_BUTTON, 1);
    readGamepad();
    EXPECT_TRUE(keyHeld(KEY_RIGHT));
    EXPECT_EQ(keystrokes, (std::vector<int>{KEY_RIGHT << 8 | '^', ENTER}));
    keystrokes.clear();

    unplug(time == 2, time == 3);
    EXPECT_EQ(gamepadFd(), -1);
    EXPECT_FALSE(keyHeld(KEY_RIGHT)) << "let go as the pad went";
    EXPECT_EQ(openDescriptors(), watching) << "nothing of the pad left open";
    // The last device gone takes its folder with it.
    if (time == 2) {
      ASSERT_EQ(rmdir(folder.c_str()), 0);
      readGamepad();
      EXPECT_EQ(openDescriptors(), watching);
    }
  }
}

// Practice's buttons by default: the fifth and sixth (the shoulders) undo and redo, the
// third asks for the hint; in play, and in the menus too (where H opens practice), not
// in a field with the letter picker.
TEST_F(Gamepad, PracticesButtonsAreUndoRedoAndHint) {
  openGamepad(device, defaultPadButtons());
  ASSERT_NO_FATAL_FAILURE(plugIn(false));
  readGamepad();
  ASSERT_GE(gamepadFd(), 0);
  // The pad's keystrokes come with a character beyond a byte: '^' here.
  const std::vector<int> practiceKeys = {KEY_U << 8 | '^', KEY_R << 8 | '^', KEY_H << 8 | '^'};
  for (KeyContext context : {KEYS_IN_PLAY, KEYS_OF_THE_PLAYER, KEYS_TYPED_OR_PICKED}) {
    KeysFor here(context);
    keystrokes.clear();
    for (uint8_t button : {4, 5, 2}) {
      event(BUTTON, button, 1);
      readGamepad();
      event(BUTTON, button, 0);
      readGamepad();
    }
    // A field with the picker has nothing for them to do.
    EXPECT_EQ(keystrokes, context == KEYS_TYPED_OR_PICKED ? std::vector<int>{} : practiceKeys) << context;
  }
  unplug();
}

// A pad replaced by another at the same name while the game still reads the first
// (a pad unplugged and plugged in again between two looks): the first is closed, its
// roles let go, and the new one starts with its roles released.
TEST_F(Gamepad, ADeviceMadeAnewReplacesTheOpenOne) {
  KeysFor play(KEYS_IN_PLAY);
  ASSERT_NO_FATAL_FAILURE(plugIn(false));
  int first = writer;
  openGamepad(device, defaultPadButtons());
  ASSERT_GE(gamepadFd(), 0);
  event(AXIS, PAD_X, 32767);
  readGamepad();
  EXPECT_TRUE(keyHeld(KEY_RIGHT));

  ASSERT_NO_FATAL_FAILURE(plugIn(true));
  readGamepad();
  EXPECT_GE(gamepadFd(), 0);
  EXPECT_FALSE(keyHeld(KEY_RIGHT)) << "the first pad's right let go, the new one's held as it came";
  close(first);
  event(AXIS, PAD_X, 0);
  event(AXIS, PAD_X, -32767);
  readGamepad();
  EXPECT_TRUE(keyHeld(KEY_LEFT)) << "the new pad plays";
}

// What is no joystick is never handed to the library, which would keep it open; the
// library is left as it was, so the pad that comes next is opened.
TEST_F(Gamepad, WhatIsNoJoystickIsRefusedAndLeavesNothingBehind) {
  const struct {
    const char *what;
    void (*make)(const std::string &device);
  } cases[] = {
      {"a plain file", [](const std::string &d) { writeFile(d, std::string(64, 'x')); }},
      {"a folder", [](const std::string &d) { mkdir(d.c_str(), 0755); }},
      {"a named pipe that answers no joystick request", [](const std::string &d) { mkfifo(d.c_str(), 0600); }},
  };
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  openGamepad(device, defaultPadButtons());
  std::vector<int> watching = openDescriptors();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // The stand-in answers for another name.
    setenv("BRUMO_FAKE_JOYSTICK", (dir + "/elsewhere").c_str(), 1);
    c.make(device);
    readGamepad();
    EXPECT_EQ(gamepadFd(), -1);
    EXPECT_EQ(openDescriptors(), watching);
    remove(device.c_str());
    setenv("BRUMO_FAKE_JOYSTICK", device.c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(plugIn(false));
    readGamepad();
    EXPECT_GE(gamepadFd(), 0) << "the pad after it";
    unplug();
    EXPECT_EQ(openDescriptors(), watching);
  }
}

}  // namespace
