# Shared by the run-time library's tests: the toolchain as every test of a
# built program finds it (HBMK2, HARBOUR; exit 77 without one).
. "$HERE/../harbour_lib.sh"
# Builds an executable OUT from the test program PRG followed by the
# run-time library, as the build puts the library after a program's
# procedures.
build_with_runtime() {
  cat "$1" "$RUNTIME" > "$2.prg" || return 1
  "$HBMK2" "$2.prg" -q0 -o"$2" >"$2.log" 2>&1 || { cat "$2.log"; return 1; }
}
