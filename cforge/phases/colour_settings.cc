#include "cforge/phases/colour_settings.h"

#include <cmath>
#include <limits>

#include "console/file_names.h"
#include "console/text_file.h"

namespace zelmir::cforge {

namespace {

// The statement-language texts of settings 1..11; "&&&" is the command sign.
constexpr std::array<const char*, 11> kTemplates = {
    "&&&screen color = &&&set color(", "&&&inverse = &&&set color(",   "&&&underline = &&&set color(",
    "&&&get color = &&&set color(",    "&&&get color1 = &&&set color(", "&&&get color2 = &&&set color(",
    "&&&say color = &&&set color(",    "&&&say color1 = &&&set color(", "&&&say color2 = &&&set color(",
    "&&&qtext color = &&&set color(",  "&&&set color(",
};

std::string withSign(std::string text, char sign) {
  for (size_t at; (at = text.find("&&&")) != std::string::npos;) text.replace(at, 3, 1, sign);
  return text;
}

int effective(int code) { return code == kUnderlineCode ? 8 : code; }

// Template s (0-based) + the colour pair of table setting `setting`.
std::string settingText(const ColourTable& table, int templ, int setting, char sign) {
  const std::array<int, kColourValues>& v = table[setting];
  std::string text = withSign(kTemplates[templ], sign);
  text += colourName(effective(v[0]));
  if (effective(v[1]) > 0) text += " + intense";
  text += ",";
  text += colourName(effective(v[2]));
  text += ")";
  return text;
}

int toInteger(double value) {
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  if (std::isnan(value)) return 0;
  if (value <= lo) return std::numeric_limits<int>::min();
  if (value >= hi) return std::numeric_limits<int>::max();
  return static_cast<int>(std::lround(value));
}

}  // namespace

ColourTable defaultColourTable(int fg, int bg) {
  ColourTable t{};
  const int u = kUnderlineCode;
  const std::array<std::array<int, 2>, 11> pairs = {{
      {fg, bg}, {bg, fg}, {u, bg}, {bg, fg}, {bg, fg}, {u, bg},
      {fg, bg}, {bg, fg}, {u, bg}, {fg, bg}, {bg, fg},
  }};
  for (size_t s = 0; s < pairs.size(); ++s) t[s] = {pairs[s][0], 0, pairs[s][1], 0};
  return t;
}

bool readColourFile(const std::string& path, ColourTable& table) {
  if (!console::fileExists(path)) return false;
  console::TextFileReader reader(path);
  ColourTable read{};
  for (auto& setting : read)
    for (int& value : setting) value = toInteger(reader.readNumber());
  table = read;
  return true;
}

std::string colourName(int code) {
  static constexpr std::array<const char*, 9> kNames = {"black", "blue",    "green", "cyan",     "red",
                                                        "magenta", "brown", "white", "underline"};
  if (code < 0 || code >= static_cast<int>(kNames.size())) return "";
  return kNames[code];
}

std::vector<std::string> colourStatements(const ColourTable& table, char sign) {
  std::vector<std::string> out;
  for (int s = 0; s < 9; ++s) out.push_back(settingText(table, s, s, sign));
  out.push_back(settingText(table, 9, 9, sign) + " + \",\" + " + settingText(table, 10, 10, sign));
  // "&" + the command sign: a macro of the translated variable.
  out.push_back(std::string("SET COLOR TO &") + sign + "screen color, &" + sign + "get color");
  return out;
}

void writeColourSettings(GenerationContext& context, translate::TranslatorContext& translator,
                         translate::TranslatorServices& services) {
  ColourTable table;
  if (!readColourFile(context.definitionPath(context.request.systemName, ".CLR"), table)) {
    table = defaultColourTable(context.settings.foreground, context.settings.background);
  }
  for (int s = 0; s < 11; ++s) {
    for (int v : {0, 2}) {
      if (colourName(effective(table[s][v])).empty()) {
        context.errors.report("COLOUR CODE " + std::to_string(table[s][v]) + " OF COLOUR SETTING " +
                              std::to_string(s + 1) + " HAS NO NAME");
      }
    }
  }
  LineWriter& w = context.writer;
  const int indentation = w.indentation();
  w.write("");
  for (const std::string& statement : colourStatements(table, translator.commandSign)) {
    // One blank in: lines a statement writes before its own (FoxBASE's
    // colour procedure) stand in line with it.
    const translate::TranslationResult result =
        translate::translateStatement(" " + statement, indentation, translator, services);
    services.writeLine(translator.block, result.text, indentation, 0);
  }
  w.write("");
}

}  // namespace zelmir::cforge
