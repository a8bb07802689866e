// What a build's output may never be: the program is written over its
// output whole, so an output that is the request, an ORLA file or a
// dictionary file of the data directory would be destroyed by it.
// (`zelmir generate` is getting the same check; both are to share one.)
#pragma once

#include <string>

namespace zelmir::builder {

// "" when `output` may be written, else the refusal naming it. Files are
// compared by device and inode, so another spelling of a name or a link is
// caught; an output that does not exist yet is none of these.
std::string outputConflict(const std::string& output, const std::string& requestPath,
                           const std::string& dataDirectory);

}  // namespace zelmir::builder
