#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/allegro.h"
#include "platform/rules/file_read.h"
#include "platform/rules/file_replace.h"

static const char SECTION[] = "display";
// A settings file is a few lines; anything much larger is not one of ours.
static const size_t LARGEST_FILE = 65536;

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
// settings file may have that we may read; false otherwise. Never waits on the name,
// so a named pipe in its place holds nothing up.
static bool settingsBytes(const std::string &fileName, std::string &bytes) {
  return readPlainFile(fileName.c_str(), LARGEST_FILE, bytes).status == PLAIN_FILE_READ;
}

// The settings file's text, or "" for none that is ours to read.
static std::string settingsOf(const std::string &fileName) {
  std::string bytes;
  if (fileName.empty() || !settingsBytes(fileName, bytes)) return "";
  return bytes;
}

DisplayChoice loadSettings(const std::string &fileName) {
  DisplayChoice settings;
  std::string bytes = settingsOf(fileName);
  if (bytes.empty()) return settings;
  // The library's own settings (its configuration file) stay as they are.
  push_config_state();
  set_config_data(bytes.data(), (int)bytes.size());
  const char *fullscreen = get_config_string(SECTION, "fullscreen", "");
  if (strcmp(fullscreen, "no") == 0) settings.fullscreen = false;
  int scale = scaleOfText(get_config_string(SECTION, "scale", ""));
  if (scale >= 0) settings.scale = scale;
  if (strcmp(get_config_string(SECTION, "colour_assist", ""), "yes") == 0) settings.colourAssist = true;
  pop_config_state();
  return settings;
}

InputSettings loadInputSettings(const std::string &fileName) {
  InputSettings settings;
  std::string bytes = settingsOf(fileName);
  if (bytes.empty()) return settings;
  push_config_state();
  set_config_data(bytes.data(), (int)bytes.size());
  // The library's strings live until the configuration changes: copied first.
  std::string keys[ROLE_COUNT], buttons[ROLE_COUNT];
  const char *keyEntries[ROLE_COUNT] = {}, *buttonEntries[ROLE_COUNT] = {};
  for (int role = 0; role < ROLE_COUNT; role++) {
    if (const char *text = get_config_string("keys", ROLE_NAME[role], nullptr)) keyEntries[role] = (keys[role] = text).c_str();
    if (const char *text = get_config_string("gamepad", ROLE_NAME[role], nullptr))
      buttonEntries[role] = (buttons[role] = text).c_str();
  }
  const char *device = get_config_string("gamepad", "device", "");
  if (device[0]) settings.device = device;
  pop_config_state();
  settings.keys = keyBindingsOf(keyEntries, settings.complaints);
  settings.padButtons = padBindingsOf(buttonEntries, settings.complaints);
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

static std::string lowered(std::string text) {
  for (char &c : text) c = (char)tolower((unsigned char)c);
  return text;
}

static std::string trimmed(const std::string &text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string settingsText(const std::string &old, const DisplayChoice &settings) {
  const std::pair<const char *, std::string> values[] = {
      {"fullscreen", settings.fullscreen ? "yes" : "no"},
      {"scale", std::to_string(settings.scale)},
      {"colour_assist", settings.colourAssist ? "yes" : "no"},
  };
  std::vector<std::string> lines;
  for (size_t at = 0; at < old.size();) {
    size_t end = old.find('\n', at);
    if (end == std::string::npos) end = old.size();
    lines.push_back(old.substr(at, end - at));
    at = end + 1;
  }
  // The [display] section as the library reads it: names and sections in any case,
  // up to the next section.
  std::string section;
  size_t sectionEnd = std::string::npos;
  bool written[3] = {false, false, false};
  for (size_t i = 0; i < lines.size(); i++) {
    std::string line = trimmed(lines[i]);
    if (!line.empty() && line[0] == '[') {
      if (section == "[display]") sectionEnd = i;
      section = lowered(line.substr(0, line.find(']') + 1));
      continue;
    }
    size_t equals = line.find('=');
    if (section != "[display]" || line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    std::string name = lowered(trimmed(line.substr(0, equals)));
    for (int v = 0; v < 3; v++)
      if (name == values[v].first) {
        lines[i] = std::string(values[v].first) + " = " + values[v].second;
        written[v] = true;
      }
  }
  // The colour assist is written once it has been on: until then the file holds what
  // it always has.
  const bool wanted[3] = {true, true, settings.colourAssist};
  std::vector<std::string> missing;
  for (int v = 0; v < 3; v++)
    if (!written[v] && wanted[v]) missing.push_back(std::string(values[v].first) + " = " + values[v].second);
  if (section == "[display]") sectionEnd = lines.size();
  if (sectionEnd == std::string::npos) {
    // No such section yet: it comes first.
    missing.insert(missing.begin(), "[display]");
    if (!lines.empty()) missing.push_back("");
    sectionEnd = 0;
  } else {
    // Its values go after its last line that is not blank.
    while (sectionEnd > 0 && trimmed(lines[sectionEnd - 1]).empty()) sectionEnd--;
  }
  lines.insert(lines.begin() + sectionEnd, missing.begin(), missing.end());
  std::string text;
  for (const std::string &line : lines) text += line + "\n";
  return text;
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
  // The lines the game does not write (the keys, the gamepad, the player's comments)
  // stay as they are.
  return replaceFile(fileName.c_str(), settingsText(settingsOf(fileName), settings));
}
