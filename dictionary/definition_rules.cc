#include "dictionary/definition_rules.h"

#include <algorithm>
#include <array>

#include "console/text_file.h"

namespace zelmir::dictionary {

bool startsWithDigit(const std::string& name) {
  return !name.empty() && name[0] >= '0' && name[0] <= '9';
}

// The digit test comes last, so "3AB" gets the message about its first character, while an empty
// name gets the one about length and characters.
std::string checkName(const std::string& name, size_t most) {
  const auto allowed = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  if (name.empty() || name.size() > most || !std::all_of(name.begin(), name.end(), allowed))
    return "Enter 1 to " + std::to_string(most) + " characters, A to Z and 0 to 9";
  if (startsWithDigit(name)) return "First character cannot be a number";
  return "";
}

std::string checkXbaseName(const std::string& name, size_t most) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  const auto allowed = [&](char c) { return letter(c) || (c >= '0' && c <= '9'); };
  if (!name.empty() && name.size() <= most && letter(name[0]) && std::all_of(name.begin(), name.end(), allowed))
    return "";
  return "must be an xBase name: a letter or _, then letters, digits or _, at most " + std::to_string(most) +
         " characters";
}

bool isTypeCode(const std::string& code) {
  static constexpr std::array<const char*, 8> kCodes = {"AN", "NA", "AO", "NU",
                                                        "DA", "CA", "LG", "MO"};
  return std::any_of(kCodes.begin(), kCodes.end(), [&](const char* c) { return code == c; });
}

bool fixedWidthType(const std::string& type) { return type == "DA" || type == "LG" || type == "MO"; }

// Answers 10 for whatever is not "DA" or "LG", so the result means something only once
// fixedWidthType has said yes.
int fixedWidth(const std::string& type) { return type == "DA" ? 8 : type == "LG" ? 1 : 10; }

int maxWidth(const std::string& type) { return type == "NU" ? 16 : 80; }

// A "NU" field of width 8 may have 6 decimals. Width 1 is kept apart because width - 2 would be
// negative.
int maxDecimals(const std::string& type, int width) {
  return type == "NU" && width > 1 ? width - 2 : 0;
}

// A name of 8 characters leaves 2 digits, one of 5 is held to 3, and one of 10 leaves none. The
// size is made an int first, so that a name longer than 10 gives a negative number for the clamp
// and not a huge unsigned one.
int elementDigits(const std::string& name) {
  return std::clamp(10 - static_cast<int>(name.size()), 0, 3);
}

std::string nines(int n) { return std::string(static_cast<size_t>(std::max(0, n)), '9'); }

int fieldLength(const FieldRecord& f) { return f.array == 'Y' ? f.width * f.elements : f.width; }

// The order matters: maxWidth answers 80 even for an unknown type, so the type is checked first,
// and the decimal limit is worked out from a width that has already passed. `element` is written
// only on a fault; after a pass it still holds what the caller put there.
std::string checkFieldAttributes(const FieldRecord& f, std::string& element) {
  const auto fault = [&](const char* what, std::string message) {
    element = what;
    return message;
  };
  if (!isTypeCode(f.type)) return fault("type", "Unknown Type Code");
  if (fixedWidthType(f.type)) {
    if (f.width != fixedWidth(f.type))
      return fault("width", "Width is " + std::to_string(fixedWidth(f.type)) + " for type " + f.type);
  } else if (f.width < 1 || f.width > maxWidth(f.type)) {
    return fault("width", "Range is 1-" + std::to_string(maxWidth(f.type)));
  }
  const int decimals = maxDecimals(f.type, f.width);
  if (f.decimals < 0 || f.decimals > decimals)
    return fault("decimals", "Range is 0- " + std::to_string(decimals));
  if (f.rightJustify != 'Y' && f.rightJustify != 'N')
    return fault("right_justify", "Reply must be Yes or No");
  if (f.rightJustify == 'Y' && (fixedWidthType(f.type) || f.type == "NU"))
    return fault("right_justify", "Type " + f.type + " is not right justified");
  if (f.rightJustify == 'Y' && f.fill == '\0') return fault("fill", "Data entry required");
  if (f.rightJustify == 'N' && f.fill != '\0')
    return fault("fill", "A fill character needs right justification");
  if (f.array != 'Y' && f.array != 'N') return fault("elements", "Reply must be Yes or No");
  if (f.array == 'Y') {
    const int digits = elementDigits(f.name);
    // Must come before the range check: nines(0) is empty, and std::stoi throws on an empty
    // string.
    if (digits == 0) return fault("elements", "A name of 10 characters cannot be an array");
    // With 2 digits left for the element number the limit is 99.
    if (f.elements < 1 || f.elements > std::stoi(nines(digits)))
      return fault("elements", "Range is 1 to " + nines(digits));
  } else if (f.elements != 0) {
    return fault("elements", "Range is 0 for a field that is no array");
  }
  return "";
}

bool namesArrayElement(const std::string& array, const std::string& name) {
  // Refusing names no longer than the array's leaves at least one character in `rest`, since
  // all_of would accept an empty one. For the array QTY, "QTY12" passes, while "QTY0" and "QTYX"
  // do not.
  if (name.size() <= array.size() || name.compare(0, array.size(), array) != 0) return false;
  const std::string rest = name.substr(array.size());
  return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         console::parseDecimal(rest) > 0;
}

std::string checkConstruction(const std::string& construction, char d,
                              const IndexFieldLookup& lookup) {
  std::string s = construction;
  const std::string dd(2, d);
  if (std::count(s.begin(), s.end(), d) % 2 != 0)
    return std::string("UNMATCHED FIELD DELIMITER '") + d + "'";
  if (std::count(s.begin(), s.end(), '(') != std::count(s.begin(), s.end(), ')'))
    return "UNMATCHED BRACKETS '()'";
  if (s.find(dd) != std::string::npos) return "SYNTAX " + dd + " CANNOT BE USED";
  // Each pass checks the first delimited name and cuts it out, so the search can start from the
  // beginning again. With "~" as delimiter, "~A~+~B~" becomes "+~B~" and then "+". Two delimiters
  // go each time, so their number stays even.
  for (size_t open = s.find(d); open != std::string::npos; open = s.find(d)) {
    const size_t close = s.find(d, open + 1);
    if (close == std::string::npos) break;
    const std::string name = s.substr(open + 1, close - open - 1);
    if (name.size() > 10) return "Field " + name + " is longer than the maximum of 10 characters";
    const std::optional<IndexField> field = lookup(name);
    if (!field) return "FIELD " + name + " NOT DEFINED";
    if (close + 1 < s.size() && s[close + 1] == '(') {
      if (!field->array) return "FIELD " + name + " IS NOT AN ARRAY";
      const double element = console::parseDecimal(std::string_view(s).substr(close + 2));
      if (element < 1 || element > field->elements)
        return "ARRAY ELEMENT FOR FIELD " + name + " IS NOT WITH DEFINED BOUNDS";
    } else if (field->array) {
      return "FIELD " + name + " IS AN ARRAY";
    }
    // Only the name and its delimiters are removed. An element number such as "(3)" stays in the
    // working copy, which is never returned.
    s.erase(open, close - open + 1);
  }
  return "";
}

}  // namespace zelmir::dictionary
