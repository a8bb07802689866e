# Shared by the tests of built programs: finds a Harbour toolchain as a
# user's install is found (ZELMIR_HARBOUR naming a directory with
# bin/hbmk2, else hbmk2 on PATH) and sets HBMK2 and HARBOUR; without one
# the test says so and exits 77 (skipped).
if [ -n "${ZELMIR_HARBOUR:-}" ] && [ -x "$ZELMIR_HARBOUR/bin/hbmk2" ]; then
  HBMK2=$ZELMIR_HARBOUR/bin/hbmk2
  HARBOUR=$ZELMIR_HARBOUR/bin/harbour
elif [ -z "${ZELMIR_HARBOUR:-}" ] && command -v hbmk2 >/dev/null 2>&1; then
  HBMK2=$(command -v hbmk2)
  HARBOUR=$(dirname "$HBMK2")/harbour
  [ -x "$HARBOUR" ] || HARBOUR=$(command -v harbour || echo harbour)
else
  echo "skipped: no Harbour toolchain (set ZELMIR_HARBOUR or put hbmk2 on PATH)"
  exit 77
fi
# Exits 77 (skipped) when Debian's python3-dbf, the independent dBASE
# reader, is not installed under /usr/bin/python3.
need_python_dbf() {
  /usr/bin/python3 -c "import dbf" 2>/dev/null || { echo "skipped: python3-dbf is not installed under /usr/bin/python3"; exit 77; }
}
