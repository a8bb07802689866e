// How every generation phase uses the translator: translate the statement;
// when it named a statement library, copy the library instead (each
// non-empty line translated in turn, written with the library's extra
// indentation); otherwise write the result by its status: nothing for
// written, the message reported with the caller's own prefix and the line
// still written for error, the line for ok.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cforge/translate/translator.h"

namespace zelmir::cforge::translate {

// Writes one translation result at `indentation` by its status, as above.
// `errorPrefix` goes in front of the message ("ERROR IN SCREEN PROCESSING
// FOR FIELD NAME - " ...).
void writeTranslation(const TranslationResult& result, int indentation, const TranslatorContext& context,
                      TranslatorServices& services, std::string_view errorPrefix);

// When a library is open: hands every non-empty line of it to `handle`, in
// order, while the library state stays open (so a library cannot name
// another), then closes the library state and returns true. Returns false
// and does nothing when no library is open.
bool copyLibrary(TranslatorContext& context, const std::function<void(const std::string& line)>& handle);

// The whole protocol for one statement: translate, then copy the library it
// opened or write the result.
void translateAndWrite(std::string_view statement, int indentation, TranslatorContext& context,
                       TranslatorServices& services, std::string_view errorPrefix);

}  // namespace zelmir::cforge::translate
