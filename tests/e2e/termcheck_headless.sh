#!/bin/sh
# termcheck from a key script: keys decoded, the virtual clock, the screen
# dump, the end of the script (status 3) and the hand-over to the next
# program (R), which goes on with the rest of the script, the dump's
# numbering and the clock.
set -u
BIN=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; echo "--- dump ---"; cat "$WORK/dump.txt" 2>/dev/null; exit 1; }

cat > "$WORK/keys.txt" <<'KEYS'
"a" <Up> <F1> <Alt-X>   # keys
<snap>
<wait 5>
"R"                     # hand over to a fresh termcheck
<Shift-F1> <snap>
<wait 2>
KEYS
TMPDIR=$WORK "$BIN" --keys "$WORK/keys.txt" --screen "$WORK/dump.txt"
status=$?
[ "$status" -eq 3 ] || fail "exit status $status, expected 3 when the script runs out"

grep -q '^--- snap 1 ---$' "$WORK/dump.txt" || fail "no first snap"
grep -q '^--- snap 2 ---$' "$WORK/dump.txt" || fail "the next program did not go on numbering"
grep -q '^--- snap 3 ---$' "$WORK/dump.txt" || fail "no last snap at the end of the script"
grep -q '^--- snap 4 ---$' "$WORK/dump.txt" && fail "a snap too many"
# Snap 1, before the hand-over: the keys in DOS form, the clock not yet moved.
sed -n '/^--- snap 1 ---$/,/^--- snap 2 ---$/p' "$WORK/dump.txt" > "$WORK/one.txt"
for want in '97      a' '0/72    Up' '0/59    F1' '0/45    Alt-X' '┌────' '╔═══' 'time 12:00:00'; do
  grep -q -- "$want" "$WORK/one.txt" || fail "snap 1 lacks '$want'"
done
# Snap 2, after the hand-over: a fresh screen with the new key, and the
# clock 5 seconds on.
sed -n '/^--- snap 2 ---$/,/^--- snap 3 ---$/p' "$WORK/dump.txt" > "$WORK/two.txt"
grep -q '0/84    Shift-F1' "$WORK/two.txt" || fail "snap 2 lacks Shift-F1"
grep -q '0/72' "$WORK/two.txt" && fail "snap 2 still shows keys of the first program"
grep -q 'time 12:00:05' "$WORK/two.txt" || fail "the clock did not carry over"
grep -q 'time 12:00:07' "$WORK/dump.txt" || fail "the last wait did not pass"
# The attribute map: reverse video on row 16, bright title on row 1.
grep -q '^BBBBBBBBBBBBBBBBBBBBBB' "$WORK/one.txt" && fail "map starts bright at column 1"
grep -q '^\.BBBBBBBBBBBBBBBBBBBBB\.' "$WORK/one.txt" || fail "no bright title in the map"
grep -q '^\.RRRRRRRRRRRRRRR\.' "$WORK/one.txt" || fail "no reverse video in the map"
ls "$WORK"/zelmir-keys-* >/dev/null 2>&1 && fail "the hand-over left its rest file"

# A malformed script: one line naming the line and the token, status 2.
printf '"ok"\n<Nonsense>\n' > "$WORK/bad.txt"
msg=$("$BIN" --keys "$WORK/bad.txt" 2>&1 </dev/null)
status=$?
[ "$status" -eq 2 ] || fail "bad script: status $status"
echo "$msg" | grep -q 'line 2: unknown key name: <Nonsense>' || fail "bad script message: $msg"

# Neither a terminal nor --keys: one line, status 2.
msg=$("$BIN" 2>&1 </dev/null)
status=$?
[ "$status" -eq 2 ] || fail "no terminal: status $status"
[ "$(echo "$msg" | wc -l)" -eq 1 ] || fail "no terminal: more than one line: $msg"

# SIGTERM while the program waits ends it through the key loop: status
# 128 + 15, every file closed, the dump kept, and nothing of the hand-over
# before it left behind. A wait costs no time however long, so the script
# keeps the program busy with 20 million keys instead.
printf '"R" "k" <snap>\n' > "$WORK/long.txt"
yes '"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"' |
  head -n 200000 >> "$WORK/long.txt"
TMPDIR=$WORK "$BIN" --keys "$WORK/long.txt" --screen "$WORK/long-dump.txt" &
pid=$!
# A loaded machine (a sanitizer build beside other builds) may take long to
# read the keys: wait for the snap while the program runs, up to two minutes.
i=0
while [ $i -lt 1200 ] && kill -0 "$pid" 2>/dev/null && ! grep -q '^--- snap 1 ---$' "$WORK/long-dump.txt" 2>/dev/null; do
  sleep 0.1
  i=$((i + 1))
done
[ $i -lt 1200 ] || { kill -KILL "$pid"; fail "SIGTERM: the program never took its first snap"; }
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 143 ] || fail "SIGTERM: status $status, expected 143"
grep -q '107     k' "$WORK/long-dump.txt" || fail "SIGTERM: the dump lost its snap"
ls "$WORK" | grep -v -x -e keys.txt -e dump.txt -e one.txt -e two.txt -e bad.txt -e long.txt -e long-dump.txt |
  grep -q . && fail "the killed run left files behind: $(ls "$WORK")"
echo ok
exit 0
