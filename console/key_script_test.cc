/*
 * Exercises the key script language in two ways: whole texts parsed into item lists, and a reader
 * that gives items one by one and can be resumed elsewhere. Most tests are tables of script text
 * with the expected items or error, compared through the parse helper where success is expected
 * and directly with parseKeyScript where failure is. The formatter is checked by parsing its
 * output back, and the reader by comparing what it yields with the items of a whole parse.
 */
#include "console/key_script.h"

#include <gtest/gtest.h>

namespace zelmir::console {
namespace {

// A failed parse is recorded here but does not stop the test, and the items are then unspecified,
// so the caller's comparison may report a second failure.
KeyScript parse(const std::string& text) {
  KeyScript items;
  std::string error;
  EXPECT_TRUE(parseKeyScript(text, items, error)) << text << ": " << error;
  return items;
}

// k expects a plain key by its one-byte code and x an extended key by its scan code; neither is
// typed ahead.
ScriptItem k(uint8_t c) { return ScriptItem::typed(Key::plain(c)); }
ScriptItem x(uint8_t s) { return ScriptItem::typed(Key::extended(s)); }

TEST(KeyScript, TokensOfTheLanguage) {
  struct Case {
    const char* text;
    KeyScript items;
  };
  // C++ removes one level of escapes before the parser sees the text, so the second case reaches
  // it as "a\"b\\" and gives a, a quote, b and one backslash. Tokens may touch, as the arrow keys
  // show. Alt keys come out as extended keys, while Ctrl with a letter is the plain key numbered
  // by the letter, 24 for X.
  const Case cases[] = {
      {"\"ab\"", {k('a'), k('b')}},
      {"\"a\\\"b\\\\\"", {k('a'), k('"'), k('b'), k('\\')}},
      {"\"é│\"", {k(130), k(179)}},  // UTF-8 in the script types CP437 bytes
      {"<Enter> <Esc> <Tab> <BS>", {k(13), k(27), k(9), k(8)}},
      {"<Up><Down><Left><Right>", {x(72), x(80), x(75), x(77)}},
      {"<Home> <End> <PgUp> <PgDn> <Ins> <Del>", {x(71), x(79), x(73), x(81), x(82), x(83)}},
      {"<F1> <F10> <F11> <F12>", {x(59), x(68), x(133), x(134)}},
      {"<Shift-F1> <Ctrl-F1> <Alt-F1> <Alt-F10>", {x(84), x(94), x(104), x(113)}},
      {"<Alt-X> <alt-a> <Ctrl-X> <CTRL-a>", {x(45), x(30), k(24), k(1)}},
      {"<wait 5> <wait 0> <wait 123456789>",
       {ScriptItem::wait(5), ScriptItem::wait(0), ScriptItem::wait(123456789)}},
      {"<snap> <SNAP>", {ScriptItem::snap(), ScriptItem::snap()}},
      {"<Code 0> <Code 255> <Scan 1>", {k(0), k(255), x(1)}},
      {"# a comment \"ignored\" <F1>\n\"z\" # trailing", {k('z')}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.text), c.items) << c.text;
}

TEST(KeyScript, ErrorsNameTheLineAndTheToken) {
  struct Case {
    const char* text;
    const char* error;
  };
  // For a fault inside a text the message quotes just the escape or character at fault, not the
  // whole text. A number of sixteen digits gets the same message as one that is not whole.
  const Case cases[] = {
      {"<Enter>\n<Bogus>", "line 2: unknown key name: <Bogus>"},
      {"\n\n  word", "line 3: unknown token: word"},
      {"<wait>", "line 1: expected one whole number: <wait>"},
      {"<wait -1>", "line 1: expected one whole number: <wait -1>"},
      {"<wait 2.5>", "line 1: expected one whole number: <wait 2.5>"},
      {"<wait 9999999999999999>", "line 1: expected one whole number: <wait 9999999999999999>"},
      {"<Code 256>", "line 1: code above 255: <Code 256>"},
      {"<F1", "line 1: key name without closing '>': <F1"},
      {"\"abc", "line 1: text without closing quote: \"abc"},
      {"\"\\n\"", "line 1: unknown escape in text: \\n"},
      {"\"€\"", "line 1: character not in code page 437: €"},
      {"\"\xff\"", "line 1: malformed UTF-8 in text: \xff"},
      {"\"a\" <ahead>", "line 1: <ahead> without a key after it: <ahead>"},
      {"<ahead> <ahead> <Tab>", "line 1: <ahead> without a key after it: <ahead>"},
  };
  for (const auto& c : cases) {
    KeyScript items;
    std::string error;
    // The items are not checked, because a failed parse leaves them unspecified.
    EXPECT_FALSE(parseKeyScript(c.text, items, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(KeyScript, FormatParsesBackForEveryKey) {
  KeyScript all;
  // The counters are int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int c = 0; c < 256; ++c) all.push_back(k(static_cast<uint8_t>(c)));
  for (int s = 0; s < 256; ++s) all.push_back(x(static_cast<uint8_t>(s)));
  all.push_back(ScriptItem::wait(77));
  all.push_back(ScriptItem::snap());
  all.push_back(ScriptItem::typedAhead(Key::plain(9)));
  all.push_back(ScriptItem::typedAhead(Key::extended(scan::kF1)));
  EXPECT_EQ(parse(formatKeyScript(all)), all);
  // Items 0 to 255 are plain keys and 256 to 511 extended ones, so starting at 510 leaves six: the
  // extended keys 254 and 255, the wait, the snap and the two keys typed ahead.
  EXPECT_EQ(parse(formatKeyScript(all, 510)), KeyScript(all.begin() + 510, all.end()));
}

TEST(KeyScript, AheadMarksOnlyTheNextKey) {
  EXPECT_EQ(parse("<ahead> \"ab\" <ahead> <Tab>"),
            (KeyScript{ScriptItem::typedAhead(Key::plain('a')), k('b'),
                       ScriptItem::typedAhead(Key::plain(9))}));
}

TEST(KeyScript, MissingFileIsAMessage) {
  KeyScript items;
  std::string error;
  EXPECT_FALSE(loadKeyScript("/nonexistent/keys.txt", items, error));
  // Searching backwards from position 0 tests for a prefix; the reason that follows comes from the
  // system and is left open.
  EXPECT_EQ(error.rfind("cannot read keys file /nonexistent/keys.txt: ", 0), 0u) << error;
}

// Read from any position it gave, a reader gives the same rest as the one
// that gave it: inside a text, after an <ahead> and its key, across comments
// and lines; and a fault further on names its line.
TEST(KeyScriptReader, ResumesAtEveryPositionWithTheSameRest) {
  // The snap between <ahead> and its key is accepted, and the text with d and e runs over a line
  // end, so positions and line counts are tested there too.
  const std::string text =
      "\"ab\\\"c\" <snap> # a comment\n<ahead> <snap> <Tab> <wait 7>\n\"d\ne\" <ahead> \"fg\" <F1>";
  KeyScript all;
  std::string error;
  ASSERT_TRUE(parseKeyScript(text, all, error)) << error;
  // No owner is given, so text has to outlive every reader made from it.
  KeyScriptReader reader(text, {});
  // The last round, with k equal to the item count, resumes at the end of the text and expects an
  // empty rest.
  for (size_t k = 0; k <= all.size(); ++k) {
    SCOPED_TRACE(k);
    const ScriptPosition at = reader.position();
    KeyScriptReader resumed(text, at);
    KeyScript rest;
    while (const ScriptItem* item = resumed.peek()) {
      rest.push_back(*item);
      resumed.pop();
    }
    EXPECT_TRUE(resumed.error().empty()) << resumed.error();
    EXPECT_EQ(rest, KeyScript(all.begin() + static_cast<std::ptrdiff_t>(k), all.end()));
    if (k < all.size()) {
      ASSERT_NE(reader.peek(), nullptr);
      reader.pop();
    }
  }
  EXPECT_EQ(reader.peek(), nullptr);
  EXPECT_EQ(reader.position().offset, text.size());

  const std::string bad = "\"x\"\n\"y\"\n<Nonsense>";
  KeyScriptReader first(bad, {});
  first.pop();  // x
  KeyScriptReader later(bad, first.position());
  ASSERT_NE(later.peek(), nullptr);
  later.pop();  // y
  EXPECT_EQ(later.peek(), nullptr);
  EXPECT_EQ(later.error(), "line 3: unknown key name: <Nonsense>");
  // Read again from where it stopped, the fault is the same.
  KeyScriptReader again(bad, later.position());
  EXPECT_EQ(again.peek(), nullptr);
  EXPECT_EQ(again.error(), later.error());
}

}  // namespace
}  // namespace zelmir::console
