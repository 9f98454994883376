#include "platform/device_watch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// In the device's folder: the device made or moved in, given the permissions that let
// the game open it (udev sets them just after the kernel makes the device), removed or
// moved away. Above it: the next folder made or moved in, or given its permissions.
// Both: the watched folder going.
static const uint32_t CAME = IN_CREATE | IN_MOVED_TO | IN_ATTRIB;
static const uint32_t WENT = IN_DELETE | IN_MOVED_FROM;
static const uint32_t GONE = IN_DELETE_SELF | IN_MOVE_SELF;

std::vector<WatchPlace> placesOnPath(const std::string &device) {
  bool absolute = !device.empty() && device[0] == '/';
  std::vector<std::string> parts;
  for (size_t from = 0; from <= device.size();) {
    size_t slash = device.find('/', from);
    if (slash == std::string::npos) slash = device.size();
    if (slash > from) parts.push_back(device.substr(from, slash - from));
    from = slash + 1;
  }
  std::vector<WatchPlace> places;
  for (size_t n = parts.size(); n-- > 0;) {
    std::string folder = absolute ? "/" : n == 0 ? "." : "";
    for (size_t i = 0; i < n; i++) folder += (i > 0 ? "/" : "") + parts[i];
    places.push_back({folder, parts[n]});
  }
  return places;
}

DeviceNews deviceNewsOf(uint32_t mask, const std::string &name, const std::string &next, bool deviceFolder) {
  // Events lost, or the watched folder gone (removed, moved, its file system unmounted).
  if (mask & (IN_Q_OVERFLOW | GONE | IN_IGNORED | IN_UNMOUNT)) return NEWS_PLACE;
  if (name != next) return NEWS_NONE;
  if (deviceFolder) return mask & (CAME | WENT) ? NEWS_DEVICE : NEWS_NONE;
  return mask & CAME ? NEWS_PLACE : NEWS_NONE;
}

static bool isFolder(const std::string &path) {
  struct stat s;
  return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// Puts the watch on the nearest folder of the path that can be watched. A folder below
// it that came between the two looks is watched instead, so none goes unseen; one that
// is there but cannot be watched leaves the watch where it is.
static bool watchNearest(DeviceWatch &watch) {
  int old = watch.wd;
  watch.wd = -1;
  for (int look = 0; look < 3 && watch.wd < 0; look++) {
    size_t i = 0;
    int wd = -1;
    for (; i < watch.places.size(); i++) {
      uint32_t mask = (i == 0 ? CAME | WENT : CAME) | GONE | IN_ONLYDIR;
      if ((wd = inotify_add_watch(watch.fd, watch.places[i].folder.c_str(), mask)) >= 0) break;
    }
    if (wd < 0) break;
    if (i > 0 && look < 2 && isFolder(watch.places[i - 1].folder)) {
      if (wd != old) inotify_rm_watch(watch.fd, wd);
      continue;
    }
    watch.wd = wd;
    watch.at = i;
  }
  // The same folder keeps the same watch; the watch of a folder that went is gone already.
  if (old >= 0 && old != watch.wd) inotify_rm_watch(watch.fd, old);
  return watch.wd >= 0;
}

bool startDeviceWatch(DeviceWatch &watch, const std::string &device) {
  stopDeviceWatch(watch);
  watch.places = placesOnPath(device);
  if (watch.places.empty()) return false;
  watch.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch.fd >= 0 && watchNearest(watch)) return true;
  stopDeviceWatch(watch);
  return false;
}

bool deviceMayHaveChanged(DeviceWatch &watch) {
  if (watch.fd < 0) return false;
  bool device = false, place = false;
  alignas(inotify_event) char events[4096];
  for (;;) {
    ssize_t n = read(watch.fd, events, sizeof events);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t at = 0; at + (ssize_t)sizeof(inotify_event) <= n;) {
      const inotify_event *e = (const inotify_event *)(events + at);
      at += sizeof(inotify_event) + e->len;
      // Events of a watch given up before (its folder left) tell nothing now.
      if (e->wd != watch.wd && !(e->mask & IN_Q_OVERFLOW)) continue;
      std::string name = e->len ? e->name : "";
      DeviceNews news = deviceNewsOf(e->mask, name, watch.places[watch.at].next, watch.at == 0);
      device = device || news == NEWS_DEVICE;
      place = place || news == NEWS_PLACE;
    }
  }
  if (!place) return device;
  if (!watchNearest(watch)) {
    stopDeviceWatch(watch);
    return false;
  }
  // The folders that came may hold the device already; a folder that went took it.
  return true;
}

void stopDeviceWatch(DeviceWatch &watch) {
  if (watch.fd >= 0) close(watch.fd);
  watch = DeviceWatch();
}

std::string watchedFolder(const DeviceWatch &watch) {
  return watch.wd >= 0 ? watch.places[watch.at].folder : "";
}
