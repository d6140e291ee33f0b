// What an assimp exporter writes, kept in memory under the names it gave:
// the main file and its companions (an OBJ's .mtl, a glTF's .bin), each
// later written to disk the way the editor saves.
#pragma once

#include <assimp/IOSystem.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MemoryFile {
  std::string name;  // as the exporter opened it
  std::vector<uint8_t> bytes;
};

// An IOSystem for Assimp::Exporter whose files go into files, in the order
// they were opened. Reading is not offered.
class MemoryFileSystem : public Assimp::IOSystem {
 public:
  explicit MemoryFileSystem(std::shared_ptr<std::vector<MemoryFile>> files);
  bool Exists(const char* name) const override;
  char getOsSeparator() const override;
  Assimp::IOStream* Open(const char* name, const char* mode) override;
  void Close(Assimp::IOStream* stream) override;

 private:
  std::shared_ptr<std::vector<MemoryFile>> files_;
};
