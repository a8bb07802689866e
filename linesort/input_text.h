// The whole input of LINESORT in memory, read once: a regular file is mapped
// (its pages come straight from the page cache, nothing is copied), anything
// else is read into a buffer. A byte 26 ends the text, so a sorted output can
// be sorted again.
#pragma once

#include <string>

namespace zelmir::linesort {

enum class ReadStatus { kOk, kCannotOpen, kReadError };

class InputText {
 public:
  InputText() = default;
  InputText(const InputText&) = delete;
  InputText& operator=(const InputText&) = delete;
  ~InputText();

  // kOk: data() holds the file up to its first byte 26. kCannotOpen: no such
  // file, no permission, or a directory. kReadError: reading failed.
  ReadStatus open(const std::string& path);

  const char* data() const { return data_; }
  size_t size() const { return size_; }

  // The text will not be read for a while: a mapped file gives its pages
  // back, so that they do not count against the memory the sort needs (they
  // stay in the page cache and come back when next read).
  void setAside();

 private:
  const char* data_ = "";
  size_t size_ = 0;
  void* map_ = nullptr;  // the mapping, when the file is mapped
  size_t mapSize_ = 0;
  std::string buffer_;   // the text, when it was read
};

}  // namespace zelmir::linesort
