// The translator's services over the generator's own line writer: lines go
// to the writer with its current counter (the block the calling phase is
// writing), faults to a report function (the driver's ErrorReport), field
// look-ups to a finder over the system file, and library texts are read
// from the data directory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cforge/line_writer.h"
#include "cforge/translate/translator_services.h"

namespace zelmir::cforge::translate {

using FieldFinder = std::function<std::optional<DictionaryField>(std::string_view name)>;
using ErrorSink = std::function<void(std::string_view message)>;

class WriterServices : public TranslatorServices {
 public:
  // REQUIRES: writer outlives the services. An empty finder finds no field;
  // an empty error sink drops the messages.
  WriterServices(LineWriter& writer, std::string dataDirectory, FieldFinder finder, ErrorSink errors);

  // Writes at `indentation` with the writer's current counter; `block` is
  // the block the writer is on already. The writer's own indentation is
  // kept, and its library copy is on only for this line when
  // `libraryIndentation` is above 0.
  void writeLine(Block block, std::string_view text, int indentation, int libraryIndentation) override;
  void reportError(std::string_view message) override;
  std::optional<DictionaryField> findField(std::string_view name) override;
  bool readLibrary(std::string_view name, std::string_view dialect, std::vector<std::string>& lines) override;

 private:
  LineWriter& writer_;
  std::string dataDirectory_;
  FieldFinder finder_;
  ErrorSink errors_;
};

}  // namespace zelmir::cforge::translate
