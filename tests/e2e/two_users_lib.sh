# Shared by the tests of two users at once: a workspace with the sample's
# programs built and its files written by python3-dbf, one tmux session a
# user (on the server of tmux_lib.sh), the customer screen typed as a
# user types it, and the files read back with python3-dbf.

# Builds CUSTPRG in $WORK/ws and writes the files: customers 1 "First"
# (phone 111) and 2 "Second" (222); orders 101 and 104 of customer 2, and
# 103, deleted.
make_two_user_workspace() {
  "$1" init ws --date 24/12/2026 >/dev/null || return 1
  (cd ws && "$2" "$3" data --install . >/dev/null) || return 1
  [ -f ws/runtime.ltC ] || { echo "no run-time library text installed: skipped"; exit 77; }
  (cd ws && "$1" build data/CUSTPRG.json --compile >build.txt 2>&1) || { cat ws/build.txt; return 1; }
  (cd ws && /usr/bin/python3 - <<'PY') || return 1
import dbf
specs = {
    'CUST': 'CUSTNO N(6,0); CNAME C(30); CITY C(20); CREDIT N(9,2); CODE C(4); PHONE C(12); '
            'AREA C(3); SINCE D; ACTIVE L; NOTES M',
    'ORDERS': 'ORDNO N(8,0); CUSTNO N(6,0); ODATE D; AMOUNT N(10,2)',
    'ITEM': 'ORDNO N(8,0); LINENO N(3,0); ARTICLE C(20); QTY N(5,0)',
    'AREA': 'AREA C(3); ANAME C(20)',
}
for name, spec in specs.items():
    t = dbf.Table(name + '.DBF', spec, dbf_type='db3')
    t.open(dbf.READ_WRITE)
    if name == 'CUST':
        t.append({'custno': 1, 'cname': 'First', 'phone': '111'})
        t.append({'custno': 2, 'cname': 'Second', 'phone': '222'})
    if name == 'ORDERS':
        for number in (101, 104, 103):
            t.append({'ordno': number, 'custno': 2, 'amount': 5.0})
        dbf.delete(t[2])
    t.close()
PY
}

start_user() {
  $T new-session -d -s "$1" -x 80 -y 25 -c "$PWD" \
    "LANG=C.UTF-8 ZMESCDELAY=25 $2; echo \"exit status \$?\"; sleep 60" || fail "tmux did not start $1"
  $T set-option -t "$1" -g status off >/dev/null
}
stop_user() { $T kill-session -t "$1" >/dev/null 2>&1; }
user_screen() { $T capture-pane -p -t "$1"; }
# Waits up to 15 s for a text on the user's screen.
await_user() {
  i=0
  while [ $i -lt 150 ]; do
    user_screen "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  echo "--- screen of $1 ---"
  user_screen "$1"
  return 1
}
# Each key in turn, as typed.
keys() {
  u=$1
  shift
  for k in "$@"; do
    $T send-keys -t "$u" "$k"
    sleep 0.15
  done
}

# On a record's fields after its number: the name (replaced when $2 is not
# empty), the code, the phone (replaced when $3 is not empty), then through
# the other fields to the notes, which Ctrl-W leaves: the question.
amend() {
  if [ -n "$2" ]; then keys "$1" "$2" C-y Enter; else keys "$1" Enter; fi
  keys "$1" Enter
  if [ -n "$3" ]; then keys "$1" "$3" C-y Enter; else keys "$1" Enter; fi
  keys "$1" Enter Enter Enter Enter Enter C-w
}
type_new() { amend "$1" "$2" ""; }
to_question() { amend "$1" "" ""; }
# Answers S and waits for the number again.
save() {
  await_user "$1" "S to save, D to delete" || fail "$1: no question"
  keys "$1" S
  await_user "$1" "Number 0 leaves" || fail "$1: not back at the number after saving"
}

# The customers of number $1: "number 'name' 'phone' live|deleted", one a line.
customers_of() {
  /usr/bin/python3 - "$1" <<'PY'
import dbf, sys
t = dbf.Table('CUST.DBF')
t.open()
for r in t:
    if r.custno == int(sys.argv[1]):
        print("%d '%s' '%s' %s" % (r.custno, r.cname.strip(), r.phone.strip(),
                                   'deleted' if dbf.is_deleted(r) else 'live'))
PY
}
customer() { customers_of "$1"; }
# How many live orders have the number $1.
orders_numbered() {
  /usr/bin/python3 - "$1" <<'PY'
import dbf, sys
t = dbf.Table('ORDERS.DBF')
t.open()
print(sum(1 for r in t if r.ordno == int(sys.argv[1]) and not dbf.is_deleted(r)))
PY
}
# Waits up to 15 s until a text has left the user's screen.
await_gone() {
  i=0
  while [ $i -lt 150 ]; do
    user_screen "$1" | grep -qF -- "$2" || return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
