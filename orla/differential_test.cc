// A long random sequence of requests against an in-memory model of the
// service: adds, deletes, every search, both ends of the byte range, "U"
// and "D" files, reopening (which forgets the position).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::orla {
namespace {

using testing::call;

// The service's rules, in the plainest form.
class Model {
 public:
  Model(int keyLength, bool dup) : length_(keyLength), dup_(dup) {}

  // A "U" file refuses a key it already has and keeps the old record number. A "D" file accepts
  // any number of equal keys and tells them apart by the last two bytes.
  int16_t add(std::string key, int16_t record) {
    if (!dup_) {
      if (entries_.count(key)) return err::kDuplicateKey;
      entries_[key] = record;
      return 0;
    }
    // One above the highest discriminator among the equal keys, starting at 1, so gaps are not
    // filled: with 1 and 3 present the new entry gets 4. The bytes the caller put there are
    // overwritten.
    unsigned next = 1;
    for (const auto& [k, r] : entries_)
      if (same(k, key)) next = std::max(next, disc(k) + 1);
    entries_[withDisc(key, next)] = record;
    return 0;
  }
  // The entry a delete or function 15 acts on.
  std::optional<std::string> target(const std::string& key, int16_t record) const {
    // A non-zero discriminator names one exact entry, and record plays no part in finding it.
    if (!dup_ || disc(key) != 0) {
      if (entries_.count(key)) return key;
      return std::nullopt;
    }
    // With discriminator 0 the map order decides: the entry with the lowest discriminator wins,
    // and a record other than 0 narrows the choice.
    for (const auto& [k, r] : entries_)
      if (same(k, key) && (record == 0 || r == record)) return k;
    return std::nullopt;
  }
  int16_t remove(const std::string& key, int16_t record) {
    const auto t = target(key, record);
    if (!t) return err::kDeleteNotFound;
    entries_.erase(*t);
    return 0;
  }
  int16_t rewrite(const std::string& key, int16_t record) {
    // Here record is the new value, not a filter, hence the 0. A miss gives another code than in
    // remove().
    const auto t = target(key, 0);
    if (!t) return err::kNotFound;
    entries_[*t] = record;
    return 0;
  }
  // A search; returns the entry or nothing, and moves the position.
  std::optional<std::pair<std::string, int16_t>> search(int16_t f, const std::string& key) {
    std::optional<std::pair<std::string, int16_t>> hit;
    auto take = [&](auto it) {
      if (it != entries_.end()) hit = *it;
    };
    switch (f) {
      case fn::kFindKey:
        // Numbering starts at 1, so a key with discriminator 0 sorts before its duplicates and
        // lower_bound lands on the first of them, if there is one.
        if (dup_ && disc(key) == 0) {
          auto it = entries_.lower_bound(key);
          if (it != entries_.end() && same(it->first, key)) hit = *it;
        } else {
          take(entries_.find(key));
        }
        break;
      case fn::kSearch: take(entries_.lower_bound(key)); break;
      case fn::kFindAfter: take(entries_.upper_bound(key)); break;
      case fn::kFindBefore: before(key, hit); break;
      case fn::kFirst: take(entries_.begin()); break;
      case fn::kLast:
        if (!entries_.empty()) hit = *entries_.rbegin();
        break;
      case fn::kNext:
        // Without a position, next starts at the first entry and previous at the last.
        if (position_) take(entries_.upper_bound(*position_));
        else take(entries_.begin());
        break;
      case fn::kPrevious:
        if (position_) before(*position_, hit);
        else if (!entries_.empty()) hit = *entries_.rbegin();
        break;
    }
    // A miss leaves the position where it was, so a next that ran off the end can be followed by a
    // previous.
    if (hit) position_ = hit->first;
    return hit;
  }
  void forgetPosition() { position_.reset(); }

 private:
  // The last entry strictly below key; hit stays empty when no entry is smaller.
  void before(const std::string& key, std::optional<std::pair<std::string, int16_t>>& hit) {
    auto it = entries_.lower_bound(key);
    if (it != entries_.begin()) hit = *std::prev(it);
  }
  // High byte first, so byte order in the map is also numeric order: bytes 1 and 2 give 258.
  // REQUIRES: at least two bytes, which is why callers test dup_ first.
  static unsigned disc(const std::string& k) {
    return static_cast<unsigned char>(k[k.size() - 2]) << 8 |
           static_cast<unsigned char>(k[k.size() - 1]);
  }
  static std::string withDisc(std::string k, unsigned d) {
    k[k.size() - 2] = static_cast<char>(d >> 8);
    k[k.size() - 1] = static_cast<char>(d);
    return k;
  }
  bool same(const std::string& a, const std::string& b) const {
    return a.compare(0, length_ - 2, b, 0, length_ - 2) == 0;
  }

  int length_;
  bool dup_;
  std::map<std::string, int16_t> entries_;  // std::string compares as unsigned bytes
  // A key rather than an iterator, so it stays usable after its entry is deleted: upper_bound
  // still finds the successor.
  std::optional<std::string> position_;
};

// Sends each request to the service and to the model and stops at the first difference. The seed
// is fixed, so a failing step comes back on the next run.
void runSequence(int keyLength, char flag, unsigned seed, int steps) {
  testing::TestDir dir;
  OrlaRequest r;
  ASSERT_EQ(testing::create(r, 1, dir.file("d"), keyLength, flag), 0);
  Model model(keyLength, flag == 'D');
  std::mt19937 rng(seed);
  // Few distinct bytes, both ends of the range among them, so that keys
  // collide, share prefixes and sit at the extremes.
  const char alphabet[] = {'\0', '\x01', 'A', 'B', '\x7f', '\x80', '\xfe', '\xff'};
  auto randomKey = [&] {
    std::string k(keyLength, '\0');
    const int significant = flag == 'D' ? keyLength - 2 : keyLength;
    // The bytes after the first used ones stay 0, so short keys are prefixes of longer ones; used
    // = 0 gives the all-zero key.
    const int used = std::uniform_int_distribution<int>(0, significant)(rng);
    for (int i = 0; i < used; ++i) k[i] = alphabet[rng() % sizeof alphabet];
    // One "D" key in four carries a discriminator of 1 to 3, to aim deletes, rewrites and searches
    // at one exact duplicate.
    if (flag == 'D' && rng() % 4 == 0) k[keyLength - 1] = static_cast<char>(1 + rng() % 3);
    return k;
  };
  const int16_t searches[] = {fn::kFindKey, fn::kSearch, fn::kFindAfter, fn::kFindBefore,
                              fn::kFirst, fn::kLast, fn::kNext, fn::kPrevious};
  for (int step = 0; step < steps; ++step) {
    const std::string key = randomKey();
    const int16_t record = static_cast<int16_t>(rng() % 4);
    // Out of 20: six adds, three deletes, one rewrite. The rest are searches, except that one in
    // eight of the tens closes and reopens the file.
    const unsigned what = rng() % 20;
    SCOPED_TRACE("step " + std::to_string(step));
    if (what < 6) {
      ASSERT_EQ(call(r, fn::kAdd, 1, key, record), model.add(key, record));
    } else if (what < 9) {
      ASSERT_EQ(call(r, fn::kDelete, 1, key, record), model.remove(key, record));
    } else if (what == 9) {
      ASSERT_EQ(call(r, fn::kRewrite, 1, key, record), model.rewrite(key, record));
    } else if (what == 10 && rng() % 8 == 0) {
      call(r, fn::kClose, 1);
      ASSERT_EQ(testing::open(r, 1, dir.file("d")), 0);
      model.forgetPosition();
    } else {
      const int16_t f = searches[rng() % 8];
      const auto expected = model.search(f, key);
      const int16_t e = call(r, f, 1, key);
      // 4 is the service's "not found", the one failure a search may give here.
      ASSERT_EQ(e, expected ? 0 : 4) << "function " << f;
      if (expected) {
        ASSERT_EQ(keyText(r.keyOut, keyLength), expected->first) << "function " << f;
        ASSERT_EQ(r.recordOut, expected->second);
      }
    }
  }
  closeAllChannels();
}

// The soak run makes 1,000,000 requests in all.
using testing::scaled;
TEST(DifferentialTest, UniqueFileMatchesTheModel) { runSequence(3, 'U', 1234, scaled(6000, 400000)); }
// The alphabet allows just eight different one-byte keys, so most adds meet a duplicate once the
// file fills.
TEST(DifferentialTest, UniqueFileOfOneByteKeys) { runSequence(1, 'U', 99, scaled(2000, 100000)); }
TEST(DifferentialTest, DuplicateFileMatchesTheModel) { runSequence(5, 'D', 4321, scaled(6000, 400000)); }
TEST(DifferentialTest, FullWidthKeys) { runSequence(110, 'U', 7, scaled(2000, 100000)); }

}  // namespace
}  // namespace zelmir::orla
