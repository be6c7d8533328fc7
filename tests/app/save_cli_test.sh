#!/usr/bin/env bash
# The game binary on the failures a user can meet: each must exit non-zero with a line saying what went
# wrong, and never hang. Then a second game on a running game's folder, and a save carried as text.
# Called by CTest with the path of the built game.
set -uo pipefail
game=$1
work=$(mktemp -d /tmp/shadowroll-cli-XXXXXX)
trap 'kill "${first:-}" 2>/dev/null; rm -rf "$work"' EXIT
failures=0

# expect CODE FRAGMENT ARGS...: the run exits with CODE (within 60 s) and its standard error holds FRAGMENT.
expect() {
  local code=$1 fragment=$2
  shift 2
  local err rc
  err=$(timeout 60 "$game" "$@" 2>&1 >/dev/null)
  rc=$?
  if [[ $rc -ne $code || $err != *"$fragment"* ]]; then
    echo "FAIL: shadowroll $* exited $rc (wanted $code) saying: ${err:0:400} (wanted: $fragment)"
    failures=$((failures + 1))
  fi
}

touch "$work/plain"
mkfifo "$work/fifo"
h=(--headless --save-dir "$work/run" --frames 3)

expect 2 "not a folder" --headless --save-dir "$work/plain" --frames 1
expect 2 "not a folder" --save-dir "$work/plain"
expect 1 "cannot write the screenshot" "${h[@]}" --screenshot "2:$work/no/such/folder/shot.png"
expect 1 "never taken" "${h[@]}" --screenshot "50:$work/late.png"
expect 1 "cannot write the state dump" "${h[@]}" --dump-state "$work/no/such/folder/dump.json"
expect 2 "a FIFO" "${h[@]}" --input "$work/fifo"
expect 2 "a device" "${h[@]}" --input /dev/zero
expect 2 "--frames wants" --headless --frames 18446744073709551616
expect 2 "--seed wants" --headless --seed 18446744073709551616
expect 2 "--display wants" --headless --display 1080x2340junk
expect 2 "--clock wants" --headless --clock 2026-02-31T10:00:00
# The load's diagnostic lines reach standard error in a headless run.
expect 0 "none yet; every key keeps its default" --headless --save-dir "$work/fresh" --frames 1

# A save carried as text from one folder to another arrives byte for byte; the folder's old save becomes
# its newest backup.
expect 0 "" --headless --save-dir "$work/a" --frames 30
expect 0 "" --headless --save-dir "$work/b" --frames 5
cp "$work/b/usersavesave.vault" "$work/b-before"
expect 0 "exported the save" --export-save "$work/save.txt" --save-dir "$work/a"
expect 0 "installed the save" --import-save "$work/save.txt" --save-dir "$work/b"
cmp -s "$work/a/usersavesave.vault" "$work/b/usersavesave.vault" || { echo "FAIL: the imported save differs"; failures=$((failures + 1)); }
cmp -s "$work/b-before" "$work/b/usersavesave.vault.bak1" || { echo "FAIL: the replaced save is not the newest backup"; failures=$((failures + 1)); }
echo "shadowroll-save-1:bm90IGEgc2F2ZQ==:00000000" > "$work/junk.txt"
expect 1 "holds no save" --import-save "$work/junk.txt" --save-dir "$work/b"
expect 1 "cannot be used" --export-save "$work/none.txt" --save-dir "$work/no-such-folder"
mkdir -p "$work/empty"
expect 1 "no save to export" --export-save "$work/none.txt" --save-dir "$work/empty"

# A second game, headless or in a window, on the folder of a running one.
"$game" --headless --fast --save-dir "$work/shared" --frames 100000000 2>/dev/null &
first=$!
for _ in $(seq 100); do
  [[ -s "$work/shared/shadowroll.lock" ]] && break
  sleep 0.1
done
expect 3 "already using the save folder" --headless --save-dir "$work/shared" --frames 5
expect 3 "(process $first)" --save-dir "$work/shared"
expect 3 "already using the save folder" --import-save "$work/save.txt" --save-dir "$work/shared"
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null

if [[ $failures -ne 0 ]]; then
  echo "$failures command-line cases failed"
  exit 1
fi
echo "every command-line case behaved"
