// The ORLA request block: the ten fields every call of the keyed index
// service passes, read and written in place. One block belongs to each
// calling module (ORLA3, the ISAM layer, the orla tool) and is reused for
// every call. The string fields have fixed widths; the helpers here do the
// request preparation (cut or fill with code 0) that precedes every call.
//
// The file name is the one exception to the fixed widths: it holds a whole
// path (a 40-byte cut would silently name another file), so it is filled
// with code 0 to at least 40 characters and never cut. The service reads it
// up to its first code 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelmir::orla {

constexpr int kFileNameWidth = 40;
constexpr int kKeyWidth = 110;

using KeyField = std::array<char, kKeyWidth>;

struct OrlaRequest {
  std::string fileName = std::string(kFileNameWidth, '\0');
  char dupFlag = 'U';
  int16_t channel = 0;
  int16_t keyLength = 0;
  int16_t functionCode = 0;
  KeyField keyIn{};
  int16_t recordIn = 0;
  KeyField keyOut{};
  int16_t recordOut = 0;
  int16_t errorCode = 0;
};

// Function codes of the service.
namespace fn {
constexpr int16_t kCreate = 1, kOpen = 2, kClose = 3, kFindKey = 4, kSearch = 5, kNext = 6,
                  kPrevious = 7, kFirst = 8, kLast = 9, kAdd = 10, kDelete = 11,
                  kFindAfter = 12, kCloseAll = 13, kFindBefore = 14, kRewrite = 15;
}  // namespace fn

// Error codes of the service (0 success, 4 not found; every other code is
// fatal to the programs).
namespace err {
constexpr int16_t kOk = 0, kUnknownFunction = 1, kCorruptHeader = 2, kChannelInUse = 3,
                  kNotFound = 4, kNotOrlaFile = 5, kBadKeyLength = 6,
                  kCorruptHeaderLater = 7, kBadNextRecord = 8, kDuplicateKey = 9,
                  kChannelNotOpen = 10, kCreateFailed = 11, kTooManyLevels = 12,
                  kDeleteNotFound = 13, kNoFreeChannel = 14, kBadDupFlag = 20,
                  kBadPosition = 21, kCreateWriteError = 22, kOpenReadError = 23,
                  kOpenFailed = 24, kReadError = 25, kWriteError = 26, kLocked = 27;
}  // namespace err

// Request preparation.
// The name filled with code 0 to at least 40 characters.
void setFileName(OrlaRequest& request, std::string_view name);
// The first character of flag; "U" when flag is empty.
void setDupFlag(OrlaRequest& request, std::string_view flag);
// The key cut or filled with code 0 to exactly 110 characters.
void setKey(KeyField& field, std::string_view key);
// The first length characters of a key field (length clamped to 0..110).
std::string keyText(const KeyField& field, int length = kKeyWidth);
// The file name up to its first code 0.
std::string fileNameText(const OrlaRequest& request);

}  // namespace zelmir::orla
