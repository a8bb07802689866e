#!/bin/sh
# DICTMT on a real terminal: tmux runs it at 80 x 25 in a fresh workspace,
# a small system is defined through the keyboard (system, file, one field,
# an index key), the file is imported under a new name and the system is
# printed on the screen; the system file is checked with the orla tool.
# Skipped (77) only when tmux is absent.
set -u
ZELMIR=$1 DICTMT=$2 RESERVED=$3 ORLA=$4
SESSION=dm
. "$(dirname "$0")/tmux_lib.sh"
keys() { $T send-keys -t dm "$@"; }

"$ZELMIR" init "$WORK/ws" --date 24/12/2026 >/dev/null || fail "zelmir init failed"
[ -f "$WORK/ws/RESERVED" ] || cp "$RESERVED" "$WORK/ws/RESERVED"
start_session "$WORK/ws" "$DICTMT"
await "SYSTEM-DATABASE-FIELD DEFINITION" || fail "the main screen did not come up"
await "maximum of 8" || fail "no system name prompt"
keys S H O P Enter
await "Proceed with creation" || fail "no creation question"
keys Enter
sleep 0.3
keys S h o p Enter
await "Continue, Amend Description" || fail "no action prompt"
keys Enter
await "maximum of 6" || fail "no file name prompt"
keys I T E M Enter
await "File not previously defined" || fail "no new-file message"
keys I t e m s Enter
await "Proceed to create new file" || fail "no creation question for the file"
keys Enter
await "'Return' for the first field" || fail "no field name prompt"
keys C O D E Enter
sleep 0.3
keys I t e m Space c o d e Enter
await "AN - Alphanumeric" || fail "no type prompt"
keys A N Enter
await "Enter no. of characters 1-80" || fail "no width prompt"
keys 6 Enter
await "right hand side" || fail "no right-justify question"
keys N Enter
await "to be an array" || fail "no array question"
keys N Enter
await "Proceed to insert field" || fail "no insert question"
keys Enter
await "'Return' for the first field" || fail "not back at the field name"
keys F2
await "DBASE FILE - INDEX KEYS" || fail "no index screen"
capture | grep -qF "ITEM1   .NTX" || fail "no index name"
keys Right
await "Enter your key construction" || fail "no construction prompt"
keys '~CODE~' Enter
await "Enter D to allow duplicate" || fail "no flag prompt"
keys U Enter
sleep 0.3
keys Enter
await "'Return' for the first field" || fail "not back from the index keys"
keys Escape
await "maximum of 6" || fail "not back at the file name"
keys Escape
await "maximum of 8" || fail "not back at the system name"
keys S H O P Enter
await "Continue, Amend Description" || fail "no action prompt for the import"
keys I Enter
await "IMPORT SYSTEM/FILE" || fail "no import screen"
await "Import: enter S for a system" || fail "no import kind prompt"
keys F Enter
await "Enter development directory path" || fail "no directory prompt"
keys Enter
await "Enter import system name" || fail "no import system prompt"
keys S H O P Enter
await "Enter import file name" || fail "no import file prompt"
keys I T E M Enter
await "Enter new file name to import to" || fail "no target prompt"
keys S T O C K Enter
await "Enter description for new file" || fail "no target description prompt"
keys S t o c k Enter
await "Proceed to import" || fail "no proceed question"
keys Enter
await "Continue, Amend Description" || fail "not back from the import"
keys P Enter
await "Print on Printer or Screen or Return" || fail "no print question"
keys S Enter
await "SYSTEM DEFINITION PRINT" || fail "no printed page"
await "Next file or End print" || fail "no next-file question"
capture | grep -qF "**End of file ITEM" || fail "ITEM not printed"
keys Enter
await "File  : STOCK Stock" || fail "STOCK not printed"
keys E Enter
await "Continue, Amend Description" || fail "not back from the print"
keys Escape
await "maximum of 8" || fail "not back at the system name"
keys Escape
await "B. System-Database-Field Def." || fail "no main menu"
keys x
await "exit status 0" || fail "the session did not end"

DUMP=$("$ORLA" dump "$WORK/ws/data/SHOP.ZM") || fail "no system file"
echo "$DUMP" | grep -q '^AShop 1$' || fail "no header: $DUMP"
echo "$DUMP" | grep -q '^CCODE.*ITEM.*Item\\x20code.*AN\\x06' || fail "no field record: $DUMP"
echo "$DUMP" | grep -q '^DITEM\\x00*\(\\x00\)*.*CODE 1$' || fail "no membership record: $DUMP"
echo "$DUMP" | grep -q '^EITEM.*\\x01~CODE~.*U 1$' || fail "no index record: $DUMP"
echo "$DUMP" | grep -q '^BITEM.*Items.*\\x01\\x06 1$' || fail "no file record with length 6: $DUMP"
echo "$DUMP" | grep -q '^BSTOCK.*Stock.*\\x01\\x06 1$' || fail "no imported file record: $DUMP"
echo "$DUMP" | grep -q '^EST.*\\x01~CODE~.*U 1$' || fail "no imported index record: $DUMP"
echo ok
exit 0
