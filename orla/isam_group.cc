#include "orla/isam_group.h"

#include "orla/isam_report.h"
#include "orla/service.h"

namespace zelmir::orla {

IsamGroup::IsamGroup(int channel, Kind kind)
    : channel_(channel),
      kind_(kind),
      begun_(kind == Kind::kWrite ? OrlaBeginGroup(channel) : OrlaBeginRead(channel)),
      open_(begun_ == err::kOk) {}

IsamGroup::~IsamGroup() {
  if (!open_) return;
  if (kind_ == Kind::kWrite) OrlaRollBackGroup(channel_);
  OrlaCommitGroup(channel_);  // ends the group by count; it holds nothing now
}

int IsamGroup::commit() {
  if (!open_) return begun_;
  open_ = false;
  return OrlaCommitGroup(channel_);
}

void IsamGroup::rollBack() {
  if (open_) OrlaRollBackGroup(channel_);
}

IsamAction::IsamAction(int channel) : group_(channel) {
  if (group_.begun() != err::kOk) IsamErrorReport(group_.begun());
}

void IsamAction::finish() {
  if (const int e = group_.commit(); e != err::kOk) IsamErrorReport(e);
}

}  // namespace zelmir::orla
