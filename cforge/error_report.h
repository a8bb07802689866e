// The error report of a generation run. A phase that finds a fault hands
// over one message and goes on; the report shows it on the screen and adds
// it to the error listing <data directory><program>.GEN. The listing is
// created (an older one replaced) at the first error of the run and stays
// open until the run ends, so that a run without errors leaves an older
// listing untouched. Each message becomes lines of at most 79 characters;
// continuation lines start with two blanks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cforge/generator_screen.h"
#include "cforge/source_sink.h"

namespace zelmir::cforge {

constexpr size_t kListingWidth = 79;

// The listing lines of one message (an empty message gives one empty line).
std::vector<std::string> listingLines(std::string_view message);

class ErrorReport {
 public:
  // Creates the listing file at `path` afresh; a fault is a run-time error.
  using ListingOpener = std::function<std::unique_ptr<SourceSink>(const std::string& path)>;

  // REQUIRES: screen outlives the report.
  ErrorReport(std::string listingPath, GeneratorScreen& screen, ListingOpener opener);
  // The default opener: a CR LF text file created afresh.
  ErrorReport(std::string listingPath, GeneratorScreen& screen);

  // Shows the message (bell, rows 21 to 24) and writes it to the listing,
  // creating the listing at the first call. Does nothing once stopped (see
  // stopWhen). Faults of the listing file are run-time errors.
  void report(std::string_view message);

  // Once `stopped` answers true (Tab has aborted the run) further reports
  // are dropped: an aborted run shows no more errors and leaves the listing
  // as it stood.
  void stopWhen(std::function<bool()> stopped) { stopped_ = std::move(stopped); }

  int count() const { return count_; }
  const std::string& listingPath() const { return path_; }
  // Ends the run's listing (closes it when one was opened).
  void close() { listing_.reset(); }

 private:
  std::string path_;
  GeneratorScreen& screen_;
  ListingOpener opener_;
  std::unique_ptr<SourceSink> listing_;
  std::function<bool()> stopped_;
  int count_ = 0;
};

}  // namespace zelmir::cforge
