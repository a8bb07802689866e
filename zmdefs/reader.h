// The walk through a description's JSON: typed values with their limits,
// and the first fault, named by its element ("screens[0].fields[2].row:
// must be 1 to 23"). Shared by the readers of the description's parts.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cforge/request_json.h"

namespace zelmir::tools {

using nlohmann::json;

// Walks the description; the first fault names its element.
class DescriptionReader {
 public:
  bool ok() const { return message_.empty(); }
  const std::string& message() const { return message_; }
  void fail(const std::string& path, const std::string& what) {
    if (ok()) message_ = path + ": " + what;
  }
  static std::string at(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "." + name;
  }
  static std::string at(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
  }

  const json* get(const json& o, const std::string& path, const char* name, bool required) {
    if (!o.is_object()) {
      fail(path, "must be an object");
      return nullptr;
    }
    auto it = o.find(name);
    if (it == o.end()) {
      if (required) fail(at(path, name), "missing");
      return nullptr;
    }
    return &*it;
  }

  // A text of at most `width` bytes (code page 437) without line ends, quotes
  // (when `noQuote`) or byte 26.
  std::string text(const json& o, const std::string& path, const char* name, size_t width,
                   bool required, const std::string& otherwise = "", bool noQuote = false) {
    const json* v = get(o, path, name, required);
    if (!v) return otherwise;
    return textValue(*v, at(path, name), width, noQuote);
  }
  std::string textValue(const json& v, const std::string& path, size_t width, bool noQuote) {
    std::string out;
    if (!v.is_string()) {
      fail(path, "must be a text");
      return out;
    }
    if (!cforge::utf8ToCp437(v.get<std::string>(), out)) {
      fail(path, "holds a character outside code page 437");
      return out;
    }
    if (out.size() > width) fail(path, "longer than " + std::to_string(width) + " characters");
    for (char c : out) {
      if (c == '\r' || c == '\n' || c == '\x1a' || c == '\0' || (noQuote && c == '"')) {
        fail(path, noQuote ? "holds a line end, a double quote or a control byte"
                           : "holds a line end or a control byte");
        break;
      }
    }
    return out;
  }
  // A name: 1..width characters, no blank, no path separator.
  std::string name(const json& o, const std::string& path, const char* key, size_t width,
                   bool required = true) {
    std::string n = text(o, path, key, width, required, "", true);
    if (!ok() || (!required && n.empty())) return n;
    if (n.empty()) fail(at(path, key), "must not be empty");
    for (char c : n)
      if (c == ' ' || c == '/' || c == ',' || c == '.') {
        fail(at(path, key), "must be a name without blanks, commas, dots or slashes");
        break;
      }
    return n;
  }
  // A file name in the output directory: no slash, not "." or "..".
  std::string fileName(const json& o, const std::string& path, const char* key) {
    std::string n = text(o, path, key, 64, true, "", true);
    if (ok() && (n.empty() || n == "." || n == ".." || n.find('/') != std::string::npos))
      fail(at(path, key), "must be a file name without a directory");
    return n;
  }
  int integer(const json& o, const std::string& path, const char* key, int low, int high,
              bool required, int otherwise = 0) {
    const json* v = get(o, path, key, required);
    if (!v) return otherwise;
    return integerValue(*v, at(path, key), low, high);
  }
  int integerValue(const json& v, const std::string& path, int low, int high) {
    if (!v.is_number() || std::floor(v.get<double>()) != v.get<double>()) {
      fail(path, "must be a whole number");
      return low;
    }
    const double d = v.get<double>();
    if (d < low || d > high) {
      fail(path, "must be " + std::to_string(low) + " to " + std::to_string(high));
      return low;
    }
    return static_cast<int>(d);
  }
  // "Y" or "N".
  char flag(const json& o, const std::string& path, const char* key, char otherwise) {
    const std::string f = text(o, path, key, 1, false, std::string(1, otherwise));
    if (ok() && f != "Y" && f != "N") fail(at(path, key), "must be \"Y\" or \"N\"");
    return f.empty() ? otherwise : f[0];
  }
  // A single character or empty (code 0).
  char character(const json& o, const std::string& path, const char* key) {
    const std::string c = text(o, path, key, 1, false);
    return c.empty() ? '\0' : c[0];
  }
  const json* array(const json& o, const std::string& path, const char* key, bool required,
                    size_t most) {
    const json* v = get(o, path, key, required);
    if (!v) return nullptr;
    if (!v->is_array()) {
      fail(at(path, key), "must be an array");
      return nullptr;
    }
    if (v->size() > most) {
      fail(at(path, key), "holds more than " + std::to_string(most) + " entries");
      return nullptr;
    }
    return v;
  }
  std::vector<std::string> lines(const json& o, const std::string& path, const char* key,
                                 size_t width, size_t most) {
    std::vector<std::string> out;
    const json* v = array(o, path, key, true, most);
    if (!v) return out;
    for (size_t i = 0; i < v->size() && ok(); ++i)
      out.push_back(textValue((*v)[i], at(at(path, key), i), width, false));
    return out;
  }

 private:
  std::string message_;
};

}  // namespace zelmir::tools
