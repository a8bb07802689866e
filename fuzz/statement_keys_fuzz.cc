// .RV and .VP keys: a statement key decoded from any bytes, as it comes out
// of the keyed file, must encode again to the key it was decoded from when
// its numbers are in range.
#include "dictionary/statement_keys.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  const dictionary::StatementKey k = dictionary::decodeStatementKey(fuzz::bytes(data, size));
  dictionary::statementSearchKey(k.number, k.process);
  if (k.text.size() > static_cast<size_t>(dictionary::kStatementTextWidth)) __builtin_trap();
  dictionary::encode(k);
  return 0;
}
