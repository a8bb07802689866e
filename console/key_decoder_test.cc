/*
 * Checks the key decoder with tables of inputs and expected keys, one test for each route and one
 * for the Esc delay. Results are compared as DOS-form text, so a failure prints something like
 * 0/141 instead of raw bytes.
 */
#include "console/key_decoder.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "console/key_names.h"

namespace zelmir::console {
namespace {

Key x(uint8_t s) { return Key::extended(s); }
Key c(uint8_t b) { return Key::plain(b); }
// Writes a missing key as "none", so that cases with and without a result go through the same
// comparison.
std::string show(const std::optional<Key>& k) { return k ? dosForm(*k) : "none"; }

TEST(KeyDecoder, CursesCodes) {
  struct Case {
    int code;
    const char* name;
    std::optional<Key> key;
  };
  // The codes above KEY_MAX are arbitrary and match no table entry, so the name alone decides.
  // "kNXT7" carries Alt and Ctrl together and must give the Alt code 161. KEY_F(24) is the last of
  // the Shift group: key 12, 135 + 1 = 136.
  const Case cases[] = {
      {KEY_UP, "", x(72)},        {KEY_DOWN, "", x(80)},      {KEY_LEFT, "", x(75)},
      {KEY_RIGHT, "", x(77)},     {KEY_HOME, "", x(71)},      {KEY_END, "", x(79)},
      {KEY_PPAGE, "", x(73)},     {KEY_NPAGE, "", x(81)},     {KEY_IC, "", x(82)},
      {KEY_DC, "", x(83)},        {KEY_F(1), "", x(59)},      {KEY_F(10), "", x(68)},
      {KEY_F(11), "", x(133)},    {KEY_F(12), "", x(134)},    {KEY_F(13), "", x(84)},
      {KEY_F(24), "", x(136)},    {KEY_F(25), "", x(94)},     {KEY_F(49), "", x(104)},
      {KEY_F(58), "", x(113)},    {KEY_BACKSPACE, "", c(8)},  {KEY_ENTER, "", c(13)},
      {KEY_BTAB, "", x(15)},      {KEY_B2, "", x(76)},        {KEY_SLEFT, "", x(75)},
      {KEY_MAX + 5, "kUP5", x(141)}, {KEY_MAX + 6, "kLFT3", x(155)},
      {KEY_MAX + 7, "kDC5", x(147)}, {KEY_MAX + 8, "kRIT2", x(77)},
      {KEY_MAX + 9, "kNXT7", x(161)}, {KEY_MOUSE, "", std::nullopt},
      {KEY_MAX + 10, "kxIN", std::nullopt},
  };
  for (const auto& t : cases)
    EXPECT_EQ(show(keyFromCurses(t.code, t.name)), show(t.key)) << t.code << " " << t.name;
}

TEST(KeyDecoder, SequencesNcursesDidNotKnow) {
  struct Case {
    const char* seq;
    std::optional<Key> key;
  };
  // The table covers both sides of the numbering gaps: "[15~" is F5 and "[21;5~" is 21 - 11 = 10,
  // Ctrl-F10, 94 + 9 = 103. The entries without a key include cut-off sequences and a number too
  // long for an int.
  const Case cases[] = {
      {"OP", x(59)},       {"OS", x(62)},       {"[A", x(72)},      {"[1;5A", x(141)},
      {"[1;3D", x(155)},   {"[1;2P", x(84)},    {"[1;5Q", x(95)},   {"[1;3S", x(107)},
      {"[15~", x(63)},     {"[15;2~", x(88)},   {"[21;5~", x(103)}, {"[24;3~", x(140)},
      {"[23;2~", x(135)},  {"[3~", x(83)},      {"[3;5~", x(147)},  {"[5~", x(73)},
      {"[1~", x(71)},      {"[4~", x(79)},      {"[[A", x(59)},     {"[[E", x(63)},
      {"[Z", x(15)},       {"OM", c(13)},       {"[99~", std::nullopt},
      {"[1;5", std::nullopt}, {"[x", std::nullopt}, {"O", std::nullopt},
      {"[99999999999~", std::nullopt},
  };
  for (const auto& t : cases) EXPECT_EQ(show(keyFromSequence(t.seq)), show(t.key)) << t.seq;
}

TEST(KeyDecoder, CharactersAndAlt) {
  EXPECT_EQ(show(keyFromChar(127)), "8");
  EXPECT_EQ(show(keyFromChar(8)), "8");
  EXPECT_EQ(show(keyFromChar(1)), "1");
  EXPECT_EQ(show(keyFromChar(13)), "13");
  EXPECT_EQ(show(keyFromChar(U'a')), "97");
  EXPECT_EQ(show(keyFromChar(U'é')), "130");
  EXPECT_EQ(show(keyFromChar(U'½')), "171");
  EXPECT_EQ(show(keyFromChar(U'€')), "none");
  struct Case {
    Key in, out;
  };
  // Both letter cases share one scan code, and ';' has no Alt form and stays itself. F10 goes from
  // 68 to 104 + 9 = 113.
  const Case cases[] = {{c('x'), x(45)},  {c('X'), x(45)},  {c('a'), x(30)},   {c('1'), x(120)},
                        {c('0'), x(129)}, {c('='), x(131)}, {c(';'), c(';')},  {x(59), x(104)},
                        {x(68), x(113)},  {x(134), x(140)}, {x(72), x(152)},   {x(83), x(163)}};
  for (const auto& t : cases) EXPECT_EQ(dosForm(altKey(t.in)), dosForm(t.out)) << dosForm(t.in);
}

TEST(KeyDecoder, EscDelayFromTheEnvironment) {
  struct Case {
    const char* value;
    int ms;
  };
  // A null value stands for an unset variable, which is a separate case from the empty string at
  // the end.
  const Case cases[] = {{nullptr, 20}, {"10", 10}, {"0", 0}, {"5000", 1000},
                        {"-3", 0},     {"fast", 20}, {"", 20}};
  for (const auto& t : cases) {
    if (t.value) setenv("ZMESCDELAY", t.value, 1);
    else unsetenv("ZMESCDELAY");
    // escDelayMs reads the environment on each call, so the value set just before takes effect at
    // once.
    EXPECT_EQ(escDelayMs(), t.ms) << (t.value ? t.value : "(unset)");
  }
  // The environment belongs to the whole test process, so the variable is removed for whatever
  // runs afterwards.
  unsetenv("ZMESCDELAY");
}

}  // namespace
}  // namespace zelmir::console
