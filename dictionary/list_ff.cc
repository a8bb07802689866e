/*
 * Sets up a PagedListSource for each of two pick lists and leaves paging, drawing and key handling
 * to pagedList. The prefix bounds the walk, nameEnd says how much of a key a step must pass, and
 * the callbacks turn a key into the returned name and the line text. A field's line needs a second
 * look-up on the same channel.
 */
#include "dictionary/list_ff.h"

#include "console/list_db.h"
#include "dictionary/list_paged.h"
#include "dictionary/system_records.h"
#include "orla/orla3.h"
#include "orla/request_block.h"

namespace zelmir::dictionary {

namespace {

// The description of field in file from its "C" record ("" when there is none).
std::string fieldDescription(int channel, const std::string& field, const std::string& file) {
  std::string found;
  const int status = systemFileCall(orla::fn::kSearch, channel, fieldKey(field, file), found);
  if (status == 4) return "";
  if (status != 0) orla::OrlaFatal(status);
  FieldRecord r;
  // A search can land on the following key when the wanted one is absent: asked for F2, it may
  // find F3. Comparing name and file keeps another field's description off the line.
  if (!decode(found, r) || r.name != field || r.file != file) return "";
  return r.description;
}

}  // namespace

void LISTFF(int top, int left, int bottom, int right, std::string& result, int channel,
            const console::KeyTable& keys) {
  PagedListSource source;
  source.prefix = "B";
  source.nameEnd = 1 + kFileNameWidth;
  source.name = [](const std::string& key) {
    FileRecord r;
    return decode(key, r) ? r.name : std::string();
  };
  source.text = [](const std::string& key) {
    FileRecord r;
    return decode(key, r) ? console::blankFilled(r.name, 8) + r.description : std::string();
  };
  pagedList(top, left, bottom, right, source, result, channel, keys);
}

void LISTFD(int top, int left, int bottom, int right, const std::string& file,
            std::string& result, int channel, const console::KeyTable& keys) {
  PagedListSource source;
  source.prefix = membershipKey(file).substr(0, 1 + kFileNameWidth);
  // Counting the field name too makes a step pass one entry; ending at the file name would skip
  // the rest of the file's fields.
  source.nameEnd = 1 + kFileNameWidth + kFieldNameWidth;
  source.name = [](const std::string& key) {
    MembershipRecord r;
    return decode(key, r) ? r.field : std::string();
  };
  source.text = [channel, file](const std::string& key) {
    MembershipRecord r;
    if (!decode(key, r)) return std::string();
    return console::blankFilled(r.field, 12) + fieldDescription(channel, r.field, file);
  };
  pagedList(top, left, bottom, right, source, result, channel, keys);
}

}  // namespace zelmir::dictionary
