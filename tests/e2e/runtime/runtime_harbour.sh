#!/bin/sh
# The Clipper run-time library: it passes the compiler's strictest check
# (warnings are errors); the procedures that need no screen give the
# expected results when a test program calls them; and with the library
# the sample's generated programs compile and lack, at link time, nothing
# but the file procedures and the menu's other programs, which the build
# writes. Arguments: the library, zelmir, zmdefs, the sample description,
# the installation directory.
set -u
RUNTIME=$1
ZELMIR=$2
ZMDEFS=$3
SAMPLE=$4
INSTALL=$5
HERE=$(dirname "$0")
. "$HERE/harbour_lib.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

cp "$RUNTIME" "$WORK/runtime.prg"
(cd "$WORK" && "$HARBOUR" runtime.prg -s -m -q0 -es2) || { echo "FAIL: harbour -s -m -q0 -es2"; exit 1; }

build_with_runtime "$HERE/calls.prg" "$WORK/calls" || { echo "FAIL: the test program did not build"; exit 1; }
(cd "$WORK" && ./calls out.txt </dev/null >/dev/null 2>&1) || { echo "FAIL: the test program failed"; exit 1; }
diff -u "$HERE/calls.expected" "$WORK/out.txt" || { echo "FAIL: results differ"; exit 1; }

"$ZELMIR" init "$WORK/ws" --date 24/12/2026 >/dev/null || { echo "FAIL: zelmir init"; exit 1; }
"$ZMDEFS" "$SAMPLE" "$WORK/ws/data" --install "$INSTALL" >/dev/null || { echo "FAIL: zmdefs"; exit 1; }
for program in SHOPMAIN ORDPRG; do
  (cd "$WORK/ws" && "$ZELMIR" generate "data/$program.json" >/dev/null) || { echo "FAIL: generate $program"; exit 1; }
  cat "$WORK/ws/$program.PRG" "$RUNTIME" > "$WORK/$program.prg"
  (cd "$WORK" && "$HARBOUR" "$program.prg" -s -m -q0 -es2) || { echo "FAIL: $program with the library does not compile"; exit 1; }
  (cd "$WORK" && "$HBMK2" "$program.prg" -q0 >"$program.link" 2>&1)
  missing=$(grep -o "undefined reference to .HB_FUN_[A-Z0-9_]*" "$WORK/$program.link" | sed 's/.*HB_FUN_//' | sort -u |
            grep -Ev '^F_[A-Z0-9]+_[A-Z]$|^(SHOPMAIN|CUSTPRG|ORDPRG|ORDLIST|ORDRPT|SALEAREA)$')
  [ -z "$missing" ] || { echo "FAIL: $program calls what nothing provides:"; echo "$missing"; exit 1; }
done
echo ok
