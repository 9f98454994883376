// A watch for a device file that comes and goes, as the gamepad's does when it is
// plugged in and out. The folder the device lies in is watched (inotify) for the
// device being made, moved in, given its permissions or removed; while that folder is
// missing (a machine that never had a joystick has no /dev/input), the nearest folder
// above it is watched for the next folder of the path, and the watch moves down as the
// folders come, and up again when they go. The watch's descriptor is among those the
// waits sleep on, so nothing looks for the device while nothing happens.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A folder that may be watched for the device, and the name in it that leads there:
// the device's own name in the device's folder, else the next folder down the path.
struct WatchPlace {
  std::string folder, next;
};

// The places on the way to `device`, its own folder first, then each folder above it
// up to the root (or to the current folder, for a relative path). None for a path
// without a name.
std::vector<WatchPlace> placesOnPath(const std::string &device);

// What one event of a watch tells.
enum DeviceNews {
  NEWS_NONE,
  NEWS_DEVICE,  // the device may have come, gone or been made anew: look at it
  NEWS_PLACE,   // a folder on the way came or went, or events were lost: watch afresh
};

// What the event `mask` with `name` (inotify's) says, for a watch whose name that leads
// to the device is `next`; `deviceFolder` when the watched folder is the device's own.
DeviceNews deviceNewsOf(uint32_t mask, const std::string &name, const std::string &next, bool deviceFolder);

struct DeviceWatch {
  int fd = -1;  // the inotify descriptor; -1 without a watch
  int wd = -1;  // the watch on the folder in `places[at]`
  std::vector<WatchPlace> places;
  size_t at = 0;
};

// Starts watching for `device`, on the nearest folder of its path that exists. False,
// and no descriptor kept, when nothing can be watched; nothing is said either way.
bool startDeviceWatch(DeviceWatch &watch, const std::string &device);

// Reads what the watch saw, without waiting, and moves the watch along the path where
// folders came or went. True when the device may have come, gone or been made anew
// since the last call: the caller looks at what the path names now.
bool deviceMayHaveChanged(DeviceWatch &watch);

// Ends the watch and closes its descriptor.
void stopDeviceWatch(DeviceWatch &watch);

// The folder the watch is on; "" without one.
std::string watchedFolder(const DeviceWatch &watch);
