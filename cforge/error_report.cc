/*
 * Cuts a message into listing lines and sends it first to the screen, then to a sink that is
 * opened at the first report and reused until close().
 */
#include "cforge/error_report.h"

#include "console/file_names.h"
#include "console/runtime_error.h"

namespace zelmir::cforge {

std::vector<std::string> listingLines(std::string_view message) {
  std::vector<std::string> lines;
  lines.emplace_back(message.substr(0, kListingWidth));
  size_t at = lines.back().size();
  while (at < message.size()) {
    // The indent takes two columns, so a continuation carries at most 77 characters: a message of
    // 200 gives pieces of 79, 77 and 44.
    const std::string_view piece = message.substr(at, kListingWidth - 2);
    std::string line(2, ' ');
    line.append(piece);
    lines.push_back(std::move(line));
    at += piece.size();
  }
  return lines;
}

namespace {
std::unique_ptr<SourceSink> createListing(const std::string& path) {
  auto file = std::make_unique<SourceFile>(LineEnd::kCrLf);
  // An older listing of the program is replaced, whatever the case of its name.
  const std::string existing = console::resolveFileName(path);
  if (int err = file->create(existing)) raiseFromErrno(err, __LINE__, path);
  return file;
}
}  // namespace

ErrorReport::ErrorReport(std::string listingPath, GeneratorScreen& screen, ListingOpener opener)
    : path_(std::move(listingPath)), screen_(screen), opener_(std::move(opener)) {}

ErrorReport::ErrorReport(std::string listingPath, GeneratorScreen& screen)
    : ErrorReport(std::move(listingPath), screen, createListing) {}

void ErrorReport::report(std::string_view message) {
  if (stopped_ && stopped_()) return;
  screen_.showError(message);
  // If the opener throws, the message is already on the screen but not counted. A report after
  // close() would open the listing afresh.
  if (!listing_) listing_ = opener_(path_);
  for (const std::string& line : listingLines(message)) listing_->writeLine(line);
  ++count_;
}

}  // namespace zelmir::cforge
