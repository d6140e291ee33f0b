// A folder of its own for work that leaves files behind (the replay of
// kobtool recover): made under the system's temporary folder, the current
// directory while it lasts, and removed with what it holds when it ends,
// also when an interrupt, a termination request or a hang-up ends kobtool
// before then.
#pragma once

#include <filesystem>
#include <string>

class ScratchFolder {
 public:
  // Makes prefix-XXXXXX and enters it; entered() says whether it could.
  explicit ScratchFolder(const char* prefix);
  // Goes back to the directory of before and removes the folder.
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool entered() const { return entered_; }

 private:
  std::string path_;
  std::filesystem::path before_;
  bool entered_ = false;
};
