// DICTMT's actions are all or nothing: an import of a database structure
// or of a system killed at any moment leaves each file whole or absent, an
// amended description killed at any moment leaves exactly one header; a
// creation on a full disk leaves no system file behind.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "dictionary/keyed_file.h"
#include "dictionary/system_records.h"
#include "tests/e2e/dictmt_fixture.h"
#include "tests/e2e/reliability_fixture.h"

namespace zelmir::e2e {
namespace {

namespace fs = std::filesystem;
using dictionary::FieldRecord;
using dictionary::FileRecord;

std::string number(int i, int width) {
  std::string s = std::to_string(i);
  return std::string(width - std::min<int>(width, static_cast<int>(s.size())), '0') + s;
}

FieldRecord textField(const std::string& name, const std::string& file) {
  FieldRecord f;
  f.name = name;
  f.file = file;
  f.description = "Field " + name;
  f.type = "AN";
  f.width = 10;
  return f;
}

// The source system of the system imports.
constexpr int kFiles = 8, kFields = 15;

class DictmtActionTest : public DictmtTest {
 protected:
  // DEMO with its header and "TMPFLD", nothing else.
  std::vector<std::string> demo() const {
    FileRecord temp{"TMPFLD", "Temporary Fields", dictionary::kDbaseFileType, 0, '\0', ""};
    return {dictionary::encode(dictionary::SystemHeader{"Demo", ""}), dictionary::encode(temp)};
  }
  void keepDemo() const {
    writeSystem("DEMO", demo());
    copyOrlaFile(ws_.path("data/DEMO.ZM"), ws_.path("DEMO.ZM.orig"));
  }
  void resetDemo() const { copyOrlaFile(ws_.path("DEMO.ZM.orig"), ws_.path("data/DEMO.ZM")); }
  // SRC: kFiles files FILE1 ... of kFields text fields each.
  void writeSource(const std::string& name = "SRC") const;
  // The file's records are all there (its file record and `fields` fields)
  // or none is; false for anything between.
  bool wholeOrAbsent(const std::vector<std::string>& keys, const std::string& file, int fields,
                     bool& present) const {
    int b = 0, c = 0, d = 0;
    for (const std::string& key : keys) {
      const std::string owner = (key[0] == 'C' ? key.substr(11, 10) : key.substr(1, 10));
      if (owner.substr(0, owner.find('\0')) != file) continue;
      b += key[0] == 'B';
      c += key[0] == 'C';
      d += key[0] == 'D';
    }
    present = b == 1;
    return (b == 1 && c == fields && d == fields) || (b == 0 && c == 0 && d == 0);
  }
  // Exactly one header, and "TMPFLD" kept.
  bool headerKept(const std::vector<std::string>& keys) const {
    int headers = 0, temp = 0;
    for (const std::string& key : keys) {
      headers += key[0] == 'A';
      temp += key.compare(0, 7, std::string("BTMPFLD")) == 0;
    }
    return headers == 1 && temp == 1;
  }
};

void DictmtActionTest::writeSource(const std::string& name) const {
  std::vector<std::string> source = demo();
  for (int f = 1; f <= kFiles; ++f) {
    const std::string file = "FILE" + std::to_string(f);
    source.push_back(dictionary::encode(FileRecord{file, "File " + file, 1, kFields * 10, '\0', ""}));
    for (int i = 1; i <= kFields; ++i) {
      const std::string field = "FLD" + number(i, 2);
      source.push_back(dictionary::encode(textField(field, file)));
      source.push_back(dictionary::membershipKey(file, field));
    }
  }
  writeSystem(name, source);
}

std::string importFrom(const std::string& system) { return "\"" + system + "\" <Enter> \"I\" <Enter> "; }

TEST_F(DictmtActionTest, AKilledDatabaseImportLeavesTheFileWholeOrAbsent) {
  constexpr int kFields = 120;
  std::string fields;
  for (int i = 1; i <= kFields; ++i) fields += (i > 1 ? "; F" : "F") + number(i, 3) + " C(10)";
  ws_.write("mkdbf.py",
            "import dbf, sys\n"
            "t = dbf.Table(sys.argv[1], sys.argv[2], dbf_type='db3')\n"
            "t.open(dbf.READ_WRITE)\n"
            "t.close()\n");
  const std::string command = "cd '" + ws_.dir() + "' && /usr/bin/python3 mkdbf.py data/BIG.DBF '" + fields + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << "python3-dbf could not write BIG.DBF";
  keepDemo();
  const std::string keys =
      importFrom("DEMO") + "\"D\" <Enter> <Enter> \"BIG\" <Enter> <Enter> \"Big\" <Enter> \"Y\" <Enter> ";
  const long micros = wholeRunMicros(ws_, programPath("dictmt"), keys);
  bool present = false;
  ASSERT_TRUE(wholeOrAbsent(this->keys(), "BIG", kFields, present) && present) << "the whole run did not import";
  std::mt19937 rng(120);
  const int rounds = soakScaled(8, 150);
  int imported = 0;
  const int torn = killRounds(ws_, programPath("dictmt"), keys, micros, rounds, rng, [this] { resetDemo(); },
                              [&](int round) {
    const auto now = this->keys();
    bool there = false;
    const bool whole = wholeOrAbsent(now, "BIG", kFields, there) && headerKept(now);
    EXPECT_TRUE(whole) << "round " << round << ": " << count('C', "BIG") << " fields, " << count('B', "BIG")
                       << " file records";
    imported += there;
    return whole;
  });
  EXPECT_EQ(torn, 0);
  std::cout << rounds << " database imports killed; " << imported << " whole; " << torn << " torn\n";
}

TEST_F(DictmtActionTest, AKilledSystemImportLeavesEachFileWholeOrAbsent) {
  writeSource();
  keepDemo();
  const std::string keys = importFrom("DEMO") + "\"S\" <Enter> <Enter> \"SRC\" <Enter> \"Y\" <Enter> ";
  const long micros = wholeRunMicros(ws_, programPath("dictmt"), keys);
  EXPECT_EQ(count('B'), kFiles + 1) << "the whole run did not import every file";
  std::mt19937 rng(8);
  const int rounds = soakScaled(8, 150);
  int filesThere = 0;
  const int torn = killRounds(ws_, programPath("dictmt"), keys, micros, rounds, rng, [this] { resetDemo(); },
                              [&](int round) {
    const auto now = this->keys();
    bool whole = headerKept(now);
    for (int f = 1; f <= kFiles; ++f) {
      bool there = false;
      const bool ok = wholeOrAbsent(now, "FILE" + std::to_string(f), kFields, there);
      EXPECT_TRUE(ok) << "round " << round << ": FILE" << f << " is half there";
      whole = whole && ok;
      filesThere += there;
    }
    return whole;
  });
  EXPECT_EQ(torn, 0);
  std::cout << rounds << " system imports killed; " << filesThere << " files whole; " << torn
            << " torn results\n";
}

// A DICTMT importing from a system that another DICTMT is importing into
// copies only whole files.
TEST_F(DictmtActionTest, AnImportFromASystemBeingImportedIntoCopiesWholeFiles) {
  writeSource();
  keepDemo();
  writeSystem("OTHER", demo());
  copyOrlaFile(ws_.path("data/OTHER.ZM"), ws_.path("OTHER.ZM.orig"));
  const std::string into = importFrom("DEMO") + "\"S\" <Enter> <Enter> \"SRC\" <Enter> \"Y\" <Enter> ";
  const std::string from = importFrom("OTHER") + "\"S\" <Enter> <Enter> \"DEMO\" <Enter> \"Y\" <Enter> ";
  const int runs = soakScaled(6, 100);
  int done = 0, torn = 0, files = 0;
  while (done < runs) {
    resetDemo();
    const pid_t importer = startProgram(ws_, programPath("dictmt"), into);
    bool running = true;
    while (running && done < runs) {
      running = waitpid(importer, nullptr, WNOHANG) == 0;
      copyOrlaFile(ws_.path("OTHER.ZM.orig"), ws_.path("data/OTHER.ZM"));
      ws_.run(programPath("dictmt"), from);
      ++done;
      const auto now = keys("OTHER");
      for (int f = 1; f <= kFiles; ++f) {
        bool there = false;
        const bool whole = wholeOrAbsent(now, "FILE" + std::to_string(f), kFields, there);
        EXPECT_TRUE(whole) << "run " << done << ": FILE" << f << " copied half";
        torn += !whole;
        files += there;
      }
    }
    if (running) waitProgram(importer);
  }
  EXPECT_EQ(torn, 0);
  std::cout << done << " imports from a system being imported into; " << files << " files copied whole; "
            << torn << " torn\n";
}

TEST_F(DictmtActionTest, AKilledAmendLeavesExactlyOneHeader) {
  keepDemo();
  constexpr int kAmends = 15;
  std::string keys;
  for (int k = 1; k <= kAmends; ++k)
    keys += "\"DEMO\" <Enter> \"A\" <Enter> \"Desc " + std::to_string(k) + "\" <Enter> <Esc> ";
  const long micros = wholeRunMicros(ws_, programPath("dictmt"), keys);
  dictionary::SystemHeader header;
  ASSERT_TRUE(dictionary::decode(this->keys().at(0), header));
  ASSERT_EQ(header.description, "Desc " + std::to_string(kAmends)) << "the whole run did not amend";
  std::mt19937 rng(25);
  const int rounds = soakScaled(8, 150);
  const int lost = killRounds(ws_, programPath("dictmt"), keys, micros, rounds, rng, [this] { resetDemo(); },
                              [&](int round) {
    const bool kept = headerKept(this->keys());
    EXPECT_TRUE(kept) << "round " << round << ": the header or TMPFLD is lost";
    return kept;
  });
  EXPECT_EQ(lost, 0);
  std::cout << rounds << " amends killed; " << lost << " headers lost\n";
}

// A small tmpfs over the data directory, filled all but `room` bytes.
class FullDisk {
 public:
  FullDisk(const std::string& directory, size_t room) : at_(directory) {
    if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=1m") != 0) return;
    mounted_ = true;
    std::ofstream filler(at_ + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    const auto space = fs::space(at_);
    for (size_t left = space.available; left > room + block.size(); left -= block.size()) filler << block;
  }
  ~FullDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  void makeRoom() const { fs::remove(at_ + "/filler"); }

 private:
  std::string at_;
  bool mounted_ = false;
};

TEST_F(DictmtActionTest, ACreationOnAFullDiskLeavesNoSystemFileBehind) {
  FullDisk disk(ws_.path("data"), 0);
  if (!disk.mounted()) GTEST_SKIP() << "skipped: a small tmpfs cannot be mounted here (needs root)";
  RunResult r = run(newSystem("NEWSYS", "New") + "<snap>");
  EXPECT_TRUE(anyScreenShows(r, "Unable to create the system file")) << r.dump;
  for (const auto& entry : fs::directory_iterator(ws_.path("data")))
    EXPECT_EQ(entry.path().filename(), "filler") << "left behind: " << entry.path();
  // With room again the same name is created as new, not refused.
  disk.makeRoom();
  r = run(newSystem("NEWSYS", "New") + "<snap>");
  EXPECT_FALSE(anyScreenShows(r, "Unable to open the system file")) << r.dump;
  EXPECT_TRUE(headerKept(keys("NEWSYS")));
}

TEST_F(DictmtActionTest, ACreationNeverEmptiesASystemThatAppearedMeanwhile) {
  // The file another DICTMT made while this one asked "Proceed with
  // creation": the creation finds it there and takes it as it is.
  keepDemo();
  std::vector<std::string> made = demo();
  made.push_back(dictionary::encode(FileRecord{"CUST", "Customers", 1, 0, '\0', ""}));
  writeSystem("NEWSYS", made);
  dictionary::KeyedFile file(1);
  EXPECT_EQ(file.createNew(ws_.path("data/NEWSYS.ZM"), {"A"}), dictionary::KeyedFile::Created::kExists);
  std::sort(made.begin(), made.end());
  EXPECT_EQ(keys("NEWSYS"), made);
  for (const auto& entry : fs::directory_iterator(ws_.path("data")))
    EXPECT_EQ(entry.path().string().find(".new"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace zelmir::e2e
