#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/allegro.h"
#include "platform/rules/file_read.h"
#include "platform/rules/file_replace.h"

// A settings file is a few lines; anything much larger is not one of ours.
static const size_t LARGEST_FILE = 65536;

// The values of [display] as the file names them: a switch, written "yes" or "no"
// (anything else reads as its default), or the scale's one digit. The reader and the
// writer both walk this table.
namespace {
struct DisplayValue {
  const char *section;  // as the file names it: "display", "play"
  const char *name;
  bool DisplayChoice::*flag;  // the switch; null for the scale
  bool alwaysWritten;         // added to a file that lacks it; else only once it is on
};
const DisplayValue DISPLAY_VALUES[] = {
    {"display", "fullscreen", &DisplayChoice::fullscreen, true},
    {"display", "scale", nullptr, true},
    // Written once it has been on: until then the file holds what it always has.
    {"display", "colour_assist", &DisplayChoice::colourAssist, false},
    // The player's own: never switched by the game, so written only where it was.
    {"display", "whole_scale", &DisplayChoice::wholeScale, false},
    {"play", "ghost", &DisplayChoice::ghost, false},
};
const int DISPLAY_VALUE_COUNT = sizeof DISPLAY_VALUES / sizeof DISPLAY_VALUES[0];

std::string valueText(const DisplayValue &v, const DisplayChoice &settings) {
  if (!v.flag) return std::to_string(settings.scale);
  return settings.*v.flag ? "yes" : "no";
}

void readValue(const DisplayValue &v, const char *text, DisplayChoice &settings) {
  if (!v.flag) {
    int scale = scaleOfText(text);
    if (scale >= 0) settings.scale = scale;
  } else if (strcmp(text, "yes") == 0 || strcmp(text, "no") == 0) {
    settings.*v.flag = text[0] == 'y';
  }
}
}  // namespace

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
  for (const DisplayValue &v : DISPLAY_VALUES) readValue(v, get_config_string(v.section, v.name, ""), settings);
  pop_config_state();
  return settings;
}

std::vector<std::string> displaySettingNames() {
  std::vector<std::string> names;
  for (const DisplayValue &v : DISPLAY_VALUES) names.push_back(v.name);
  return names;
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

// Puts the values of section `name` ("display") into `lines`: each line of a value the
// game writes put in place, the missing ones added at the end of the section. A section
// that is not there yet is made first for [display], last for the others, and only
// when it has something to hold.
static void putSection(std::vector<std::string> &lines, const std::string &name, const DisplayChoice &settings) {
  const std::string header = "[" + name + "]";
  // The section as the library reads it: names and sections in any case, up to the
  // next section.
  std::string section;
  size_t sectionEnd = std::string::npos;
  bool written[DISPLAY_VALUE_COUNT] = {};
  for (size_t i = 0; i < lines.size(); i++) {
    std::string line = trimmed(lines[i]);
    if (!line.empty() && line[0] == '[') {
      if (section == header) sectionEnd = i;
      section = lowered(line.substr(0, line.find(']') + 1));
      continue;
    }
    size_t equals = line.find('=');
    if (section != header || line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    std::string key = lowered(trimmed(line.substr(0, equals)));
    for (int v = 0; v < DISPLAY_VALUE_COUNT; v++)
      if (name == DISPLAY_VALUES[v].section && key == DISPLAY_VALUES[v].name) {
        lines[i] = std::string(DISPLAY_VALUES[v].name) + " = " + valueText(DISPLAY_VALUES[v], settings);
        written[v] = true;
      }
  }
  std::vector<std::string> missing;
  for (int v = 0; v < DISPLAY_VALUE_COUNT; v++) {
    const DisplayValue &value = DISPLAY_VALUES[v];
    bool wanted = value.alwaysWritten || settings.*value.flag;
    if (name == value.section && !written[v] && wanted)
      missing.push_back(std::string(value.name) + " = " + valueText(value, settings));
  }
  if (section == header) sectionEnd = lines.size();
  if (sectionEnd == std::string::npos) {
    if (missing.empty()) return;
    missing.insert(missing.begin(), header);
    if (name == "display") {
      // No such section yet: it comes first.
      if (!lines.empty()) missing.push_back("");
      sectionEnd = 0;
    } else {
      if (!lines.empty() && !trimmed(lines.back()).empty()) missing.insert(missing.begin(), "");
      sectionEnd = lines.size();
    }
  } else {
    // Its values go after its last line that is not blank.
    while (sectionEnd > 0 && trimmed(lines[sectionEnd - 1]).empty()) sectionEnd--;
  }
  lines.insert(lines.begin() + sectionEnd, missing.begin(), missing.end());
}

std::string settingsText(const std::string &old, const DisplayChoice &settings) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < old.size();) {
    size_t end = old.find('\n', at);
    if (end == std::string::npos) end = old.size();
    lines.push_back(old.substr(at, end - at));
    at = end + 1;
  }
  putSection(lines, "display", settings);
  putSection(lines, "play", settings);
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
