// Names of keys as a key script writes them (<Enter>, <F1>, <Alt-X> ...) and
// the DOS form a key is shown in ("13", "0/72"). One table serves the script
// parser, the script writer of a hand-over and the terminal check program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/key.h"

namespace zelmir::console {

// The key for a name written without its angle brackets: Enter Esc Tab BS
// Up Down Left Right Home End PgUp PgDn Ins Del F1..F12, Shift-/Ctrl-/Alt-
// F1..F12, Alt-A..Z, Alt-0..9, Ctrl-A..Z, Shift-Tab, Ctrl-Left/Right/Home/
// End/PgUp/PgDn/Up/Down. Names compare without regard to case. Returns
// nothing for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

// The script name of a key without brackets ("Up", "Alt-X"), or empty when
// the key has none (printable characters and unnamed codes).
std::string keyName(Key key);

// The DOS form: "65" for a one-byte key, "0/72" for an extended key.
std::string dosForm(Key key);

}  // namespace zelmir::console
