#!/bin/sh
# The Clipper run-time library: it passes the compiler's strictest check
# (warnings are errors), and the procedures that need no screen give the
# expected results when a test program calls them.
set -u
RUNTIME=$1
HERE=$(dirname "$0")
. "$HERE/harbour_lib.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

cp "$RUNTIME" "$WORK/runtime.prg"
(cd "$WORK" && "$HARBOUR" runtime.prg -s -m -q0 -es2) || { echo "FAIL: harbour -s -m -q0 -es2"; exit 1; }

build_with_runtime "$HERE/calls.prg" "$WORK/calls" || { echo "FAIL: the test program did not build"; exit 1; }
(cd "$WORK" && ./calls out.txt </dev/null >/dev/null 2>&1) || { echo "FAIL: the test program failed"; exit 1; }
diff -u "$HERE/calls.expected" "$WORK/out.txt" || { echo "FAIL: results differ"; exit 1; }
echo ok
