#!/bin/sh
# Menu option A on a real terminal: the main menu starts SETUPA; the
# installation title and the dialect are changed and saved; the menu comes
# back with the new title and the FoxBASE banner, and FD01 holds both.
# Skipped (77) without tmux.
# Usage: setupa_tmux.sh BINDIR
BIN=$1
SESSION=setupa
. "$(dirname "$0")/tmux_lib.sh"
k() { $T send-keys -t "$SESSION" "$@"; }

cd "$WORK" || exit 1
"$BIN/zelmir" init ws --date 24/12/2026 >/dev/null || fail "init"
start_session "$WORK/ws" "$BIN/zelmir"
await "A. System Configuration" || fail "the main menu"
sleep 0.5
k a
await "SYSTEM CONFIGURATION" || fail "the menu did not start SETUPA"
await "Dialect (C or F)             : C   Clipper family [CLIPPER]" || fail "the form does not show FD01"
k Enter Enter Enter
await "The installation's title" || fail "the title is not asked"
k "Lending Library" Enter
for _ in 1 2 3 4 5 6 7 8; do k Enter; sleep 0.1; done
await "The dialect generated" || fail "the dialect is not asked"
k F Enter
await "FoxBASE [FOXBASE]" || fail "the dialect's name is not shown"
await "Save, Amend or Leave without saving (S/A/L)" || fail "no save question"
k S Enter
await "Every program reads it at its next start" || fail "not saved"
await "ZELMIR·DB [FOXBASE] - Lending Library" || fail "the menu does not show the new configuration"
k x
await "exit status 0" || fail "the session did not end"
[ "$(sed -n 5p ws/FD01 | tr -d '\r')" = "Lending Library" ] || fail "FD01 line 5: $(sed -n 5p ws/FD01)"
[ "$(sed -n 14p ws/FD01 | tr -d '\r')" = "F" ] || fail "FD01 line 14: $(sed -n 14p ws/FD01)"
[ ! -e ws/FD01.new ] || fail "FD01.new left behind"
echo "setupa_tmux: ok"
