// DICTMT's start, the choice and creation of a system, its description and
// its deletion, and the refusal of damaged system files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include "tests/e2e/dictmt_fixture.h"

namespace zelmir::e2e {
namespace {

using dictionary::FileRecord;

TEST_F(DictmtTest, CreatesASystemWithItsHeaderTmpfldAndCompanions) {
  // The snapshot is taken at the prompt that follows creation, so the screen still shows the name
  // and description just entered.
  RunResult r = run(newSystem("DEMO", "Demo system") + "<snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  const Screen& s = lastScreen(r);
  EXPECT_EQ(s.text(1, 3, 4), "Date");
  EXPECT_EQ(s.text(1, 74, 4), "Time");
  EXPECT_TRUE(s.row(3).find("SYSTEM-DATABASE-FIELD DEFINITION") != std::string::npos);
  EXPECT_EQ(s.text(5, 17, 18), "System Name      :");
  EXPECT_EQ(s.text(5, 37, 4), "DEMO");
  EXPECT_EQ(s.text(6, 37, 11), "Demo system");
  EXPECT_EQ(s.cell(4, 15), "┌");
  EXPECT_EQ(s.cell(7, 15), "├");
  EXPECT_EQ(s.cell(12, 64), "┤");
  EXPECT_TRUE(s.row(24).find("Continue, Amend Description, Import, Print, Delete (C/A/D/P/I)") !=
              std::string::npos);
  EXPECT_TRUE(anyScreenShows(r, "System file not found"));

  const auto k = keys();
  // Two keys and no more: the header, which sorts first and so is k[0], and TMPFLD, which the
  // program adds without being asked.
  ASSERT_EQ(k.size(), 2u);
  dictionary::SystemHeader header;
  ASSERT_TRUE(dictionary::decode(k[0], header));
  EXPECT_EQ(header.description, "Demo system");
  FileRecord temp;
  ASSERT_TRUE(file("TMPFLD", temp));
  EXPECT_EQ(temp.description, "Temporary Fields");
  EXPECT_EQ(temp.type, 1);
  EXPECT_EQ(temp.recordLength, 0);
  // The companion files are checked as well, since deleting a system has to remove its .slb file
  // again.
  EXPECT_TRUE(ws_.exists("data/DEMO.slb"));
  EXPECT_TRUE(ws_.exists("data/global.ltC"));
}

TEST_F(DictmtTest, TheClockRunsWhileAQuestionWaits) {
  RunResult r = run(newSystem("DEMO", "Demo system") + "<snap> <wait 3> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  const std::vector<Screen> s = snaps(r);
  ASSERT_GE(s.size(), 2u) << r.dump;
  // The two snaps of the script (the run's own last screen follows them).
  const Screen& before = s[0];
  const Screen& after = s[1];
  EXPECT_TRUE(after.row(24).find("Continue, Amend Description, Import, Print, Delete") !=
              std::string::npos);
  EXPECT_GT(after.text(2, 72, 8), before.text(2, 72, 8)) << r.dump;
}

TEST_F(DictmtTest, EscAtTheNewDescriptionLeavesNoTmpfldAndAmendDoesNotAddIt) {
  // The second Return accepts the creation, so the system exists by the time ESC leaves its
  // description.
  RunResult r = run("\"DEMO\" <Enter> <Enter> <Esc> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(lastScreen(r).row(24).find("Enter at least 1 character up to a maximum of 8") !=
              std::string::npos);
  // The header alone was written; TMPFLD comes only once the description is completed. The check
  // also protects the access to the first key below.
  ASSERT_EQ(keys().size(), 1u);
  EXPECT_EQ(keys()[0][0], 'A');

  r = run("\"DEMO\" <Enter> \"A\" <Enter> \"Later\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  // Amending an existing system goes on to the file name.
  EXPECT_TRUE(lastScreen(r).row(24).find("Enter at least 1 character upto a maximum of 6") !=
              std::string::npos);
  const auto k = keys();
  // Still one key: amending rewrites the header in place and does not make up for the TMPFLD left
  // out at creation.
  ASSERT_EQ(k.size(), 1u);
  dictionary::SystemHeader header;
  ASSERT_TRUE(dictionary::decode(k[0], header));
  EXPECT_EQ(header.description, "Later");
}

TEST_F(DictmtTest, NameChecksRefuseDigitsAndDeclinedCreation) {
  // 9ABC is refused before any creation question, so NEW can be typed straight after it. The N
  // then declines the creation.
  RunResult r = run("\"9ABC\" <Enter> \"NEW\" <Enter> \"N\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "First character cannot be a number"));
  EXPECT_FALSE(ws_.exists("data/9ABC.ZM"));
  EXPECT_FALSE(ws_.exists("data/NEW.ZM"));
  EXPECT_TRUE(lastScreen(r).row(24).find("maximum of 8") != std::string::npos);
}

// A key table that lets a name take any character still gets names of
// letters, digits and "_" only: a system, file or field name is what the
// generated code writes as a file name and a variable.
TEST_F(DictmtTest, NamesAreXbaseNamesWhateverTheKeyTableLetsBeTyped) {
  std::string table = ws_.read("TABLE.KYS");
  const std::string nameChars = "\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_\r\n";
  ASSERT_NE(table.find(nameChars), std::string::npos);
  table.replace(table.find(nameChars), nameChars.size(), "\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_;$ \r\n");
  ws_.write("TABLE.KYS", table);
  RunResult r = run("\"A;RM\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "Enter 1 to 8 characters, A to Z and 0 to 9"));
  EXPECT_FALSE(ws_.exists("data/A;RM.ZM"));
  r = run(newSystem("DEMO", "Demo") + "<Enter> \"X;A\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "Enter 1 to 6 characters, A to Z and 0 to 9"));
  for (const std::string& key : keys()) EXPECT_EQ(key.find("X;A"), std::string::npos);
}

TEST_F(DictmtTest, DefaultSystemOfTheConfigurationLeadsToTheCreationQuestion) {
  std::string fd01 = ws_.read("FD01");
  // Replacing no characters just after the first CR LF inserts SALES at the start of the second
  // line, where the default system is configured.
  fd01.replace(fd01.find("\r\n") + 2, 0, "SALES");
  ws_.write("FD01", fd01);
  // No name is typed: the default is taken at the start, and as SALES does not exist yet, the
  // creation question follows at once.
  RunResult r = run("<snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(lastScreen(r).text(5, 37, 5), "SALES");
  EXPECT_TRUE(lastScreen(r).row(24).find("Proceed with creation (Y/N)") != std::string::npos);

  // Deleting the default system ends at its creation question again.
  run("<Enter> \"Sales\" <Enter>");
  // Stops the test here if creation failed, as the missing files checked below would otherwise
  // prove nothing.
  ASSERT_TRUE(ws_.exists("data/SALES.ZM"));
  // SALES exists now, so the run starts at its prompt and D can be the first key.
  r = run("\"D\" <Enter> \"Y\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_FALSE(ws_.exists("data/SALES.ZM"));
  EXPECT_FALSE(ws_.exists("data/SALES.slb"));
  EXPECT_TRUE(lastScreen(r).row(24).find("Proceed with creation (Y/N)") != std::string::npos);
}

TEST_F(DictmtTest, DeletingASystemNeedsConfirmation) {
  run(newSystem("DEMO", "Demo"));
  // The Return after D takes the default answer, so a hasty keystroke does not delete the system.
  RunResult r = run("\"DEMO\" <Enter> \"D\" <Enter> <snap> <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "Please confirm System Deletion (N/Y)"));
  EXPECT_TRUE(ws_.exists("data/DEMO.ZM"));  // "N" is the default
  EXPECT_TRUE(lastScreen(r).row(24).find("(C/A/D/P/I)") != std::string::npos);

  r = run("\"DEMO\" <Enter> \"D\" <Enter> \"Y\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_FALSE(ws_.exists("data/DEMO.ZM"));
  EXPECT_FALSE(ws_.exists("data/DEMO.slb"));
  EXPECT_EQ(lastScreen(r).text(5, 37, 8), "········");  // empty, being edited
}

TEST_F(DictmtTest, DamagedSystemFilesTakeTheirErrorPaths) {
  // Not an ORLA file at all.
  ws_.write("data/JUNK.ZM", "this is not a keyed file\n");
  RunResult r = run("\"JUNK\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "Unable to open the system file"));
  EXPECT_TRUE(ws_.exists("data/JUNK.ZM"));

  // An ORLA file whose first entry is not a header; "N" keeps it.
  FileRecord f;
  f.name = "CUST";
  // The file opens normally, but its one key is a file record where the header should come first,
  // so the damage shows only when that key is read.
  writeSystem("BAD", {dictionary::encode(f)});
  // The first snapshot is at the deletion question; the Return after it takes the default N.
  r = run("\"BAD\" <Enter> <snap> <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "HEADER RECORD CORRUPT"));
  EXPECT_TRUE(anyScreenShows(r, "Please confirm System Deletion (N/Y)"));
  EXPECT_TRUE(ws_.exists("data/BAD.ZM"));
  EXPECT_TRUE(lastScreen(r).row(24).find("maximum of 8") != std::string::npos);

  // The same question answered with Y is the way to get rid of the damaged system.
  r = run("\"BAD\" <Enter> \"Y\" <Enter>");
  EXPECT_FALSE(ws_.exists("data/BAD.ZM"));
}

// Another session holding the system: the lock a DICTMT session takes.
class SessionHold {
 public:
  // Tries for an exclusive flock lock. LOCK_NB makes the call return at once if another process
  // has the lock, so the test cannot hang. Opening for reading is enough for flock, and the file
  // is not changed.
  explicit SessionHold(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) {
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  // Closing the descriptor gives up the lock, so no separate unlock is needed. After a failed open
  // there is nothing to close.
  ~SessionHold() {
    if (fd_ >= 0) ::close(fd_);
  }
  // False if the file could not be opened as well as if the lock was refused. Tests must check it,
  // or a missing lock would look like a fault of the program.
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

TEST_F(DictmtTest, ASystemInUseByAnotherSessionIsRefused) {
  run(newSystem("DEMO", "Demo") + "<Enter> " + newFile("CUST", "Customers"));
  const auto before = keys();
  {
    // The inner block sets how long the lock lasts: its end destroys other and frees the system
    // for the run that follows.
    SessionHold other(ws_.path("data/DEMO.ZM"));
    ASSERT_TRUE(other.held());
    RunResult r = run(openSystem("DEMO") + "<snap>");
    ASSERT_EQ(r.status, 3) << r.err;
    EXPECT_TRUE(anyScreenShows(r, "System is in use by another program"));
    // Back at the system name, nothing changed.
    EXPECT_TRUE(lastScreen(r).row(24).find("A to Z and 0 to 9") != std::string::npos);
    EXPECT_FALSE(anyScreenShows(r, "Continue, Amend Description"));
    // The refused session must not have written anything, so the keys are compared while the lock
    // is still held.
    EXPECT_EQ(keys(), before);
  }
  // Once the other session has gone, and again after going back to the name.
  RunResult r = run("\"DEMO\" <Enter> <Esc> <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_FALSE(anyScreenShows(r, "System is in use by another program"));
  EXPECT_TRUE(lastScreen(r).row(24).find("Continue, Amend Description") != std::string::npos);
}

TEST_F(DictmtTest, EscAtTheSystemNameGoesToTheMainMenu) {
  RunResult r = run("<Esc> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(lastScreen(r).contains("B. System-Database-Field Def."));
}

TEST_F(DictmtTest, FileDefinitionCreatesAmendsAndGuardsTmpfld) {
  run(newSystem("DEMO", "Demo") + "<Enter> " + newFile("CUST", "Customers"));
  FileRecord f;
  ASSERT_TRUE(file("CUST", f));
  EXPECT_EQ(f.description, "Customers");
  EXPECT_EQ(f.type, 1);
  // The file has no fields yet, so its length is zero.
  EXPECT_EQ(f.recordLength, 0);

  // A name that does not exist: ESC at its description creates nothing.
  RunResult r = run(openSystem("DEMO") + "\"ORDERS\" <Enter> <Esc> <snap>");
  EXPECT_TRUE(anyScreenShows(r, "File not previously defined"));
  EXPECT_FALSE(file("ORDERS", f));

  // TMPFLD offers no deletion; CUST does, and amending keeps the length.
  r = run(openSystem("DEMO") + "\"TMPFLD\" <Enter> <snap> <Esc> \"CUST\" <Enter> <snap> \"A\" <Enter> "
          "\"Clients\" <Enter> <snap>");
  ASSERT_GE(snaps(r).size(), 2u);
  EXPECT_TRUE(snaps(r)[0].row(24).find("Continue, Amend description or Print file (C/A/P)") !=
              std::string::npos);
  EXPECT_TRUE(snaps(r)[1].row(24).find("Continue, Amend Description, Print, Delete (C/A/D/P)") !=
              std::string::npos);
  EXPECT_EQ(snaps(r)[1].text(10, 37, 5), "DBASE");
  ASSERT_TRUE(file("CUST", f));
  EXPECT_EQ(f.description, "Clients");
  // TMPFLD and CUST: amending replaced the record of CUST and did not add another.
  EXPECT_EQ(count('B'), 2);
  expectExportRoundTrip();
}

}  // namespace
}  // namespace zelmir::e2e
