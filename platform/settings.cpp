#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/allegro.h"
#include "platform/file_replace.h"

static const char SECTION[] = "display";
// A settings file is a few lines; anything much larger is not one of ours.
static const off_t LARGEST_FILE = 65536;

std::string settingsFileName() {
  const char *config = getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/brumo2/settings.cfg";
  const char *home = getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.config/brumo2/settings.cfg";
  return "";
}

int scaleOfText(const char *text) {
  if (!text || text[0] < '0' || text[0] > '0' + MAX_SCALE || text[1] != 0) return -1;
  return text[0] - '0';
}

// The bytes of the settings file at `fileName`, when it is a regular file of a size a
// settings file may have that we may read; false otherwise. Opened without waiting,
// so that a named pipe in its place holds nothing up.
static bool settingsBytes(const std::string &fileName, std::string &bytes) {
  int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat file;
  bool ours = fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_size <= LARGEST_FILE;
  char buffer[4096];
  ssize_t n;
  while (ours && (n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || bytes.size() + n > (size_t)LARGEST_FILE) ours = false;
    else bytes.append(buffer, (size_t)n);
  }
  close(fd);
  return ours;
}

DisplayChoice loadSettings(const std::string &fileName) {
  DisplayChoice settings;
  std::string bytes;
  if (fileName.empty() || !settingsBytes(fileName, bytes)) return settings;
  // The library's own settings (its configuration file) stay as they are.
  push_config_state();
  set_config_data(bytes.data(), (int)bytes.size());
  const char *fullscreen = get_config_string(SECTION, "fullscreen", "");
  if (strcmp(fullscreen, "no") == 0) settings.fullscreen = false;
  int scale = scaleOfText(get_config_string(SECTION, "scale", ""));
  if (scale >= 0) settings.scale = scale;
  pop_config_state();
  return settings;
}

// Makes the folders of `fileName` that are missing, as mkdir -p does.
static bool makeFolders(const std::string &fileName) {
  for (size_t slash = fileName.find('/', 1); slash != std::string::npos; slash = fileName.find('/', slash + 1)) {
    std::string folder = fileName.substr(0, slash);
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// The whole file, in the lines the library's configuration functions write.
static std::string settingsText(const DisplayChoice &settings) {
  return std::string("[") + SECTION + "]\nfullscreen = " + (settings.fullscreen ? "yes" : "no") +
         "\nscale = " + std::to_string(settings.scale) + "\n";
}

int saveSettings(const std::string &fileName, const DisplayChoice &settings) {
  if (fileName.empty() || !makeFolders(fileName)) return 0;
  // Only a regular file is ours to replace: a named pipe or a device in its place
  // would hold the game up or take the settings elsewhere.
  struct stat file;
  if (stat(fileName.c_str(), &file) == 0 && !S_ISREG(file.st_mode)) {
    errno = EINVAL;
    return 0;
  }
  return replaceFile(fileName.c_str(), settingsText(settings));
}
