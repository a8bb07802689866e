# Shared by the run-time library's tests: finds a Harbour toolchain as a
# user's install is found (ZELMIR_HARBOUR naming a directory with
# bin/hbmk2, else hbmk2 on PATH) and sets HBMK2 and HARBOUR; without one
# the test says so and exits 77 (skipped).
if [ -n "${ZELMIR_HARBOUR:-}" ] && [ -x "$ZELMIR_HARBOUR/bin/hbmk2" ]; then
  HBMK2=$ZELMIR_HARBOUR/bin/hbmk2
  HARBOUR=$ZELMIR_HARBOUR/bin/harbour
elif command -v hbmk2 >/dev/null 2>&1; then
  HBMK2=$(command -v hbmk2)
  HARBOUR=$(dirname "$HBMK2")/harbour
  [ -x "$HARBOUR" ] || HARBOUR=$(command -v harbour || echo harbour)
else
  echo "skipped: no Harbour toolchain (set ZELMIR_HARBOUR or put hbmk2 on PATH)"
  exit 77
fi
# Builds an executable OUT from the test program PRG followed by the
# run-time library, as the build puts the library after a program's
# procedures.
build_with_runtime() {
  cat "$1" "$RUNTIME" > "$2.prg" || return 1
  "$HBMK2" "$2.prg" -q0 -o"$2" >"$2.log" 2>&1 || { cat "$2.log"; return 1; }
}
