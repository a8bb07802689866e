#!/bin/sh
# The launcher on a real terminal: tmux runs `zelmir` at 80 x 25 in a fresh
# workspace; the menu shows its box glyphs, the bar moves with Down, the
# command-processor key runs a shell and comes back, and "x" ends the
# session with ZELMIR1.BAT. Skipped (77) only when tmux is absent.
set -u
BIN=$1
SESSION=menu
. "$(dirname "$0")/tmux_lib.sh"

"$BIN" init "$WORK/ws" --date 24/12/2026 >/dev/null || fail "zelmir init failed"
start_session "$WORK/ws" "SHELL=/bin/sh $BIN"
await "ZELMIR·DB [CLIPPER]" || fail "the menu did not come up"
for glyph in '╔══' '══╦══' '══╩══' '╚══' '║ A. System Configuration' '║ X. End Session'; do
  capture | grep -qF -- "$glyph" || fail "no '$glyph' on the screen"
done

# The bar: reverse video (white background on the default blue) on entry A,
# then on entry B after Down.
bar_on() { capture -e | grep -F -- "$1" | grep -q '\[47m'; }
bar_on 'A. System Configuration' || fail "no bar on entry A"
$T send-keys -t menu Down
i=0
until bar_on 'B. System-Database-Field Def.'; do
  i=$((i + 1)); [ $i -gt 50 ] && fail "the bar did not move to entry B"; sleep 0.1
done

# The command-processor key twice: the shell runs below the line that tells
# how to come back, and "exit" brings back the menu as it was.
$T send-keys -t menu M-s
await "EXECUTE COMMAND PROCESSOR" || fail "no command-processor dialog"
$T send-keys -t menu M-s
await "TO RETURN TO THE CURRENT PROGRAM ENTER 'EXIT'" || fail "no return notice above the shell"
$T send-keys -t menu "echo shell-ran" Enter
await "shell-ran" || fail "the shell did not run"
$T send-keys -t menu "exit" Enter
await "B. System-Database-Field Def." || fail "not back in the menu"
capture | grep -qF "shell-ran" && fail "the shell's output is still on the menu screen"
bar_on 'B. System-Database-Field Def.' || fail "the bar is not where it was"

$T send-keys -t menu x
await "exit status 0" || fail "x did not end the session"
[ "$(cat "$WORK/ws/ZELMIR1.BAT")" = "$(printf 'ZELMIR3\r')" ] || fail "no ZELMIR1.BAT with ZELMIR3"
echo ok
exit 0
