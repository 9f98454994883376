#include "platform/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

DisplayChoice loadSettings(const std::string &fileName) {
  DisplayChoice settings;
  struct stat file;
  if (fileName.empty() || stat(fileName.c_str(), &file) != 0 || !S_ISREG(file.st_mode) ||
      file.st_size > LARGEST_FILE || access(fileName.c_str(), R_OK) != 0)
    return settings;
  // The library's own settings (its configuration file) stay as they are.
  push_config_state();
  set_config_file(fileName.c_str());
  const char *fullscreen = get_config_string(SECTION, "fullscreen", "");
  if (strcmp(fullscreen, "no") == 0) settings.fullscreen = false;
  const char *scale = get_config_string(SECTION, "scale", "");
  if (scale[0] >= '0' && scale[0] <= '0' + MAX_SCALE && scale[1] == 0) settings.scale = scale[0] - '0';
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

static std::string bytesOf(const std::string &fileName) {
  std::string bytes;
  FILE *f = fopen(fileName.c_str(), "rb");
  if (!f) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  fclose(f);
  return bytes;
}

int saveSettings(const std::string &fileName, const DisplayChoice &settings) {
  if (fileName.empty() || !makeFolders(fileName)) return 0;
  // The library writes its configuration only to a file of its own: a fresh one beside
  // the settings file, whose bytes then replace the settings file in one step.
  std::string draft = fileName + ".XXXXXX";
  int fd = mkstemp(&draft[0]);
  if (fd < 0) return 0;
  close(fd);
  push_config_state();
  set_config_file(draft.c_str());
  set_config_string(SECTION, "fullscreen", settings.fullscreen ? "yes" : "no");
  set_config_int(SECTION, "scale", settings.scale);
  flush_config_file();
  pop_config_state();
  std::string bytes = bytesOf(draft);
  unlink(draft.c_str());
  // A draft cut short (a full disk) does not say what was meant.
  push_config_state();
  set_config_data(bytes.data(), (int)bytes.size());
  bool whole = strcmp(get_config_string(SECTION, "fullscreen", ""), settings.fullscreen ? "yes" : "no") == 0 &&
               get_config_int(SECTION, "scale", -1) == settings.scale;
  pop_config_state();
  return whole ? replaceFile(fileName.c_str(), bytes) : 0;
}
