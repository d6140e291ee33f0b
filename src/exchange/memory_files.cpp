// A write-only file system in memory for assimp's exporters.
#include "exchange/memory_files.h"

#include <assimp/IOStream.hpp>
#include <cstring>

namespace {

// Keeps what an exporter writes in a shared list of named byte buffers. Open finds or adds the
// entry for a name, empties it and hands out a stream on it; Close deletes the stream while the
// bytes stay in the list. A stream holds the list and an index, not a reference to its entry,
// because a later Open may grow the list and move the entries.
class MemoryStream : public Assimp::IOStream {
 public:
  MemoryStream(std::shared_ptr<std::vector<MemoryFile>> files, size_t index)
      : files_(std::move(files)), index_(index) {}

  size_t Read(void*, size_t, size_t) override { return 0; }

  size_t Write(const void* buffer, size_t size, size_t count) override {
    std::vector<uint8_t>& bytes = (*files_)[index_].bytes;
    const size_t length = size * count;
    // The buffer grows only when a write passes its end, so going back to patch a header
    // overwrites in place: 4 bytes at position 0 of a 100-byte file leave it at 100.
    if (position_ + length > bytes.size()) bytes.resize(position_ + length);
    if (length > 0) std::memcpy(bytes.data() + position_, buffer, length);
    position_ += length;
    return count;
  }

  aiReturn Seek(size_t offset, aiOrigin origin) override {
    const size_t size = (*files_)[index_].bytes.size();
    size_t target = offset;
    // The offset is unsigned, so a step back passed as a wrapped value still lands right: the sum
    // wraps too.
    if (origin == aiOrigin_CUR) target = position_ + offset;
    if (origin == aiOrigin_END) target = size + offset;
    // Writers may seek past the end to fill in a header later; the gap
    // becomes zeros when they write beyond it.
    position_ = target;
    return aiReturn_SUCCESS;
  }

  size_t Tell() const override { return position_; }
  size_t FileSize() const override { return (*files_)[index_].bytes.size(); }
  void Flush() override {}

 private:
  std::shared_ptr<std::vector<MemoryFile>> files_;
  size_t index_;
  size_t position_ = 0;
};

}  // namespace

MemoryFileSystem::MemoryFileSystem(std::shared_ptr<std::vector<MemoryFile>> files)
    : files_(std::move(files)) {}

bool MemoryFileSystem::Exists(const char* name) const {
  for (const MemoryFile& file : *files_) {
    if (file.name == name) return true;
  }
  return false;
}

char MemoryFileSystem::getOsSeparator() const { return '/'; }

Assimp::IOStream* MemoryFileSystem::Open(const char* name, const char* mode) {
  if (std::strchr(mode, 'r') != nullptr) return nullptr;
  size_t index = files_->size();
  for (size_t i = 0; i < files_->size(); ++i) {
    if ((*files_)[i].name == name) index = i;
  }
  // A name opened again keeps its place in the list and starts empty.
  if (index == files_->size()) files_->push_back({name, {}});
  (*files_)[index].bytes.clear();
  return new MemoryStream(files_, index);
}

void MemoryFileSystem::Close(Assimp::IOStream* stream) { delete stream; }
