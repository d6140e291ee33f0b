// Finding and making the user's KOB folder.
#include "files/kob_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kob_folder_name = "KOB";

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The documents folder as xdg-user-dirs writes it into user-dirs.dirs: a
// line XDG_DOCUMENTS_DIR="$HOME/Documents" (or an absolute path). "" when
// the file names none, or names the home folder itself, which the user's
// desktop then has no separate documents folder for.
std::string documents_folder(const std::string& home) {
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.empty() || config[0] != '/') config = home + "/.config";
  std::string settings;
  if (!read_whole_file((config + "/user-dirs.dirs").c_str(), settings)) settings.clear();
  std::string folder;
  const std::string_view key = "XDG_DOCUMENTS_DIR=";
  for (size_t start = 0; start < settings.size();) {
    size_t end = settings.find('\n', start);
    if (end == std::string::npos) end = settings.size();
    const std::string_view line = std::string_view(settings).substr(start, end - start);
    start = end + 1;
    if (line.substr(0, key.size()) != key) continue;
    std::string value(line.substr(key.size()));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      value = home + value.substr(5);
    } else if (value.empty() || value[0] != '/') {
      continue;
    }
    folder = value;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::error_code error;
  if (folder.empty() || fs::equivalent(folder, home, error) || folder == home) return "";
  return folder;
}

}  // namespace

std::string user_kob_folder() {
  const std::string home = environment("HOME");
  if (home.empty() || home[0] != '/') return "";
  const std::string documents = documents_folder(home);
  return (documents.empty() ? home : documents) + "/" + kob_folder_name;
}

bool make_user_kob_folder(const std::string& folder, std::string& problem) {
  std::error_code error;
  if (folder.empty()) {
    problem = "no home folder";
    return false;
  }
  if (fs::is_directory(folder, error)) return true;
  if (!fs::create_directories(folder, error) && !fs::is_directory(folder)) {
    problem = error ? error.message() : "not a folder";
    return false;
  }
  // A sample that cannot be copied is only a sample less.
  const std::string samples = find_data_subfolder("samples");
  if (samples.empty()) return true;
  for (const fs::directory_entry& entry : fs::directory_iterator(samples, error)) {
    if (!entry.is_regular_file(error)) continue;
    fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename(), error);
  }
  return true;
}

bool folder_writable(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }
