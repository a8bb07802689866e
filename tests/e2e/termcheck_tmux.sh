#!/bin/sh
# termcheck on a real terminal: tmux runs it at 80 x 25; send-keys types
# arrows, function keys with modifiers, Alt, Ctrl and letters; capture-pane
# shows the box glyphs, the colours (-e) and the keys as decoded. Skipped
# (77) only when tmux is absent.
set -u
BIN=$1
SESSION=check
. "$(dirname "$0")/tmux_lib.sh"

start_session "$WORK" "$BIN"
await "ZELMIR terminal check" || fail "termcheck did not come up"

# Box glyphs of code page 437, shown as Unicode.
for glyph in '┌─────' '╔═════' '│' '║' '└' '╝' '☺☻♥' '·' '↑↓→←' '░▒▓█' 'é½'; do
  capture | grep -qF -- "$glyph" || fail "no '$glyph' on the screen"
done

# Colours, each on the line of its box text: yellow (bright) on blue,
# white (bright) on red, light green on green, and black on white.
capture -e > "$WORK/colours.txt"
line_has() { grep -F -- "$1" "$WORK/colours.txt" | grep -q -- "$2" || fail "'$1' not in colour $2"; }
line_has 'yellow on blue' '\[44m'
line_has 'yellow on blue' '\[93m'
line_has 'white on red' '\[41m'
line_has 'white on red' '\[97m'
line_has 'box' '\[42m'
line_has 'box' '\[92m'
line_has 'reverse video' '\[47m'
line_has 'reverse video' '\[30m'

# Each key and the DOS form it must show.
check_key() {
  keyname=$1
  want=$2
  $T send-keys -t check "$keyname"
  await "$want" || fail "key $keyname: expected '$want'"
}
check_key Up        '0/72    Up'
check_key Down      '0/80    Down'
check_key Left      '0/75    Left'
check_key Right     '0/77    Right'
check_key Home      '0/71    Home'
check_key End       '0/79    End'
check_key PPage     '0/73    PgUp'
check_key NPage     '0/81    PgDn'
check_key DC        '0/83    Del'
check_key F1        '0/59    F1'
check_key F5        '0/63    F5'
check_key F12       '0/134   F12'
check_key S-F2      '0/85    Shift-F2'
check_key C-F3      '0/96    Ctrl-F3'
check_key M-F4      '0/107   Alt-F4'
check_key M-x       '0/45    Alt-X'
check_key C-a       '1       Ctrl-A'
check_key BSpace    '8       BS'
check_key Enter     '13      Enter'
check_key z         '122     z'
$T send-keys -t check Escape
sleep 0.3
await '27      Esc' || fail "a lone Esc is not Esc"
$T send-keys -t check -l 'é'
await '130     é' || fail "typed é is not CP437 130"

# Too small: a notice, broken between words to show whole at 60 columns;
# large enough again: the screen is back.
$T resize-window -t check -x 60 -y 20 2>/dev/null || $T resize-pane -t check -x 60 -y 20
await "needs a terminal of 80 x 25" || fail "no notice on a small terminal"
await "program." || fail "the notice is cut off on a narrow terminal"
$T resize-window -t check -x 80 -y 25 2>/dev/null || $T resize-pane -t check -x 80 -y 25
await "ZELMIR terminal check" || fail "no redraw after the resize"
capture | grep -qF '╔═════' || fail "boxes not redrawn after the resize"

# Ctrl-Q ends it with status 0 and gives the terminal back.
$T send-keys -t check C-q
await "exit status 0" || fail "Ctrl-Q did not end termcheck with status 0"

# Waiting for a larger terminal (a tmux status line takes the 25th row):
# ESC and Ctrl-C end the program cleanly, and it says why.
for key in Escape C-c; do
  $T kill-session -t check
  $T new-session -d -s check -x 80 -y 24 -c "$WORK" \
    "LANG=C.UTF-8 ZMESCDELAY=25 $BIN; echo \"exit status \$?\"; sleep 30" || fail "tmux did not start"
  await "this one is 80 x 24" || fail "no notice at 80 x 24"
  $T send-keys -t check $key
  await "exit status 130" || fail "$key did not end the waiting program"
  await "Ended while waiting for a terminal of 80 x 25 (this one is 80 x 24)." || fail "no word on why it ended"
done
echo ok
exit 0
