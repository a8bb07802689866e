#include "builder/request_names.h"

#include "console/file_names.h"
#include "dictionary/definition_rules.h"
#include "dictionary/menu_file.h"

namespace zelmir::builder {

namespace {

std::string fault(const std::string& what, const std::string& name, size_t most) {
  const std::string why = dictionary::checkXbaseName(name, most);
  return why.empty() ? "" : what + " '" + name + "' " + why;
}

}  // namespace

std::string requestNameFault(const cforge::GenerationRequest& request, const std::string& dataDirectory) {
  if (std::string f = fault("program name", request.programName, 8); !f.empty()) return f;
  // A prefix may be empty: the procedures then have their plain names.
  if (!request.programPrefix.empty())
    if (std::string f = fault("program prefix", request.programPrefix, 10); !f.empty()) return f;
  if (!request.fileProcedurePrefix.empty())
    if (std::string f = fault("file procedure prefix", request.fileProcedurePrefix, 10); !f.empty()) return f;
  for (const cforge::DeclaredFile& file : request.files)
    if (std::string f = fault("file name", file.name, 10); !f.empty()) return f;
  if (!request.reportName.empty())
    if (std::string f = fault("report name", request.reportName, 8); !f.empty()) return f;
  if (request.menuFileStem.empty()) return "";
  if (std::string f = fault("menu file", request.menuFileStem, 64); !f.empty()) return f;
  dictionary::MenuFile menu;
  const std::string path = console::resolveFileName(dataDirectory + request.menuFileStem + ".QXF");
  if (dictionary::readMenuFile(path, menu) != dictionary::MenuReadStatus::kOk) return "";
  for (const dictionary::MenuEntry& entry : menu.entries)
    if (std::string f = fault("menu entry", entry.program(), 8); !f.empty()) return f + " (" + path + ")";
  return "";
}

}  // namespace zelmir::builder
