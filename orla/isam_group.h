// Groups of ISAM requests: the requests a program makes on one channel for
// one user action (a statement save, an import, a record rewritten as a
// delete and an add) as one transaction of the store, and the searches of
// one reader as one consistent state of it (service.h). A group lives as
// long as its object: a write group not committed is rolled back when the
// object goes, a read group ends.
//
// Groups on one channel nest: an inner group joins the outer one and only
// the outermost commit writes. A group on one channel has no bearing on
// another channel, even one of the same file.
#pragma once

namespace zelmir::orla {

class IsamGroup {
 public:
  enum class Kind { kWrite, kRead };
  // Begins the group; begun() tells whether it did.
  explicit IsamGroup(int channel, Kind kind = Kind::kWrite);
  ~IsamGroup();
  IsamGroup(const IsamGroup&) = delete;
  IsamGroup& operator=(const IsamGroup&) = delete;

  // The service's code of the begin: 0 when the group is open, else 10
  // (channel not open), 26 or 27.
  int begun() const { return begun_; }
  // Ends the group: a write group commits. 0 done, else the service's
  // error code of the fault that ended it (nothing of the group is in the
  // file). The group is over either way.
  int commit();
  // Rolls the whole group back (the outer one too, when this is inner).
  void rollBack();

 private:
  int channel_;
  Kind kind_;
  int begun_;
  bool open_;
};

// A user action's write group whose failures take the way of every other
// ISAM failure: a begin or a commit that fails goes to the ISAM error
// report (isam_report.h), which does not return, and the store keeps its
// old state. finish() commits; an action left without it is rolled back.
class IsamAction {
 public:
  explicit IsamAction(int channel);
  void finish();

 private:
  IsamGroup group_;
};

}  // namespace zelmir::orla
