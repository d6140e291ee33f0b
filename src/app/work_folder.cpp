// Choosing the editor's working folder at kob's start.
#include "app/work_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/kob_folder.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

void say(const std::string& line) {
  std::printf("kob: %s\n", line.c_str());
  std::fflush(stdout);
}

// This moves the whole process, so a relative path taken before the call means something else
// after it.
bool enter(const std::string& folder) {
  if (chdir(folder.c_str()) == 0) return true;
  std::fprintf(stderr, "kob: cannot enter %s: %s\n", folder.c_str(), std::strerror(errno));
  return false;
}

// The user's KOB folder, made when missing; "" (with a line on standard
// error saying where the editor works instead) when it cannot be had.
std::string kob_folder_or_stay(const std::string& staying_in) {
  const std::string folder = user_kob_folder();
  std::string problem;
  if (make_user_kob_folder(folder, problem) && folder_writable(folder)) return folder;
  // A failed writable test sets no text of its own, so an empty problem is reported as permission
  // denied.
  if (problem.empty()) problem = std::strerror(EACCES);
  std::fprintf(stderr, "kob: cannot use the KOB folder %s (%s); working in %s\n",
               folder.empty() ? "~/KOB" : folder.c_str(), problem.c_str(), staying_in.c_str());
  return "";
}

// A file that cannot be read counts as different, so a doubtful copy in the KOB folder is kept
// rather than taken for FILE.
bool same_bytes(const fs::path& a, const fs::path& b) {
  std::string bytes_a;
  std::string bytes_b;
  return read_whole_file(a.c_str(), bytes_a) && read_whole_file(b.c_str(), bytes_b) &&
         bytes_a == bytes_b;
}

// FILE's folder cannot be written: the user's KOB folder, with a copy.
bool work_on_a_copy(const std::string& folder, EditorArguments& arguments) {
  const std::string name = file_base_name(arguments.open_file);
  const std::string kob_folder = kob_folder_or_stay(folder);
  if (kob_folder.empty()) {
    arguments.open_file = name;
    return enter(folder);
  }
  // open_file still holds the path as given, perhaps relative to the starting folder, so the
  // comparison and the copy below must both come before enter().
  const fs::path copy = fs::path(kob_folder) / name;
  std::error_code error;
  if (fs::exists(copy, error) && !same_bytes(arguments.open_file, copy)) {
    say(folder + " cannot be written, and " + kob_folder + " holds another " + name +
        ", which is kept: working in " + kob_folder + " with nothing opened");
    arguments.open_file.clear();
  } else if (fs::exists(copy, error)) {
    say(folder + " cannot be written: working in " + kob_folder + " on the copy of " + name +
        " there");
    arguments.open_file = name;
  } else if (fs::copy_file(arguments.open_file, copy, error)) {
    say(folder + " cannot be written: working in " + kob_folder + " on a copy of " + name);
    arguments.open_file = name;
  } else {
    say(folder + " cannot be written, and " + name + " cannot be copied (" + error.message() +
        "): working in " + kob_folder);
    arguments.open_file = name;
  }
  return enter(kob_folder);
}

}  // namespace

bool enter_work_folder(EditorArguments& arguments) {
  if (!arguments.open_file.empty()) {
    const std::string& path = arguments.open_file;
    const size_t slash = path.rfind('/');
    // "m" gives ".", "/m" gives "/" where the plain substring would be empty, and "a/b/m" gives
    // "a/b".
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
      // error stays clear when the path exists but is, say, a plain file, so that case supplies
      // its own reason.
      const std::string reason = error ? error.message() : std::strerror(ENOTDIR);
      std::fprintf(stderr, "kob: cannot open %s: %s\n", path.c_str(), reason.c_str());
      return false;
    }
    if (!folder_writable(folder)) return work_on_a_copy(folder, arguments);
    // path refers to open_file itself and changes with it; folder is a string of its own and is
    // unaffected.
    arguments.open_file = file_base_name(path);
    return enter(folder);
  }

  std::error_code error;
  const fs::path here = fs::current_path(error);
  const char* home = std::getenv("HOME");
  // This compares the folders themselves, not their spelling, so home reached through a symbolic
  // link counts, but a folder below home does not. An unset or relative HOME never matches.
  const bool in_home = home != nullptr && home[0] == '/' && fs::equivalent(here, home, error);
  const bool writable = folder_writable(".");
  if (!in_home && writable) return true;
  const std::string kob_folder = kob_folder_or_stay(here.string());
  // The process is already in the folder it falls back to, so this needs no enter() and counts as
  // success.
  if (kob_folder.empty()) return true;
  say("working in " + kob_folder +
      (in_home ? ", not in the home folder itself" : ": " + here.string() + " cannot be written"));
  return enter(kob_folder);
}
