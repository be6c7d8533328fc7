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
# Loose command lines are refused with a reason.
expect 2 "--save-dir wants a folder" --headless --save-dir "" --frames 1
expect 2 "--save-dir wants a folder" --import-save "$work/plain" --save-dir ""
expect 2 "--locale wants en, ko or ja" --headless --locale fr --frames 1
expect 2 "--locale wants en, ko or ja" --headless --locale "" --frames 1
expect 2 "--seed is given more than once" --headless --seed 1 --seed 2 --frames 1
expect 2 "--save-dir is given more than once" --headless --save-dir "$work/x" --save-dir "$work/y"
expect 0 "" "${h[@]}" --screenshot "1:$work/one.png" --screenshot "2:$work/two.png"
# A window with no display to show it on says so rather than running unseen.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 "$game" --save-dir "$work/window" 2>&1 >/dev/null)
rc=$?
[[ $rc -eq 1 && $err == *"no display"* ]] || { echo "FAIL: a window without a display exited $rc saying: ${err:0:400}"; failures=$((failures + 1)); }

# Every file the command line writes is a new file or a regular one: never a device, a FIFO, a socket, a
# link, a read-only file or one of the game's own save files.
expect 0 "" --headless --save-dir "$work/own" --frames 5
cp "$work/own/usersavesave.vault" "$work/own/usersavesave.vault.bak1"
cp "$work/own/usersavesave.vault" "$work/own-before"
ln -s "$work/plain" "$work/link"
touch "$work/readonly" && chmod 444 "$work/readonly"
ln "$work/own/usersavesave.vault" "$work/hardlink"
python3 -c "import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])" "$work/socket"
# A device node of the test's own where one can be made (as root), so a game that wrongly replaced it would
# harm nothing of the system's; else /dev/full, which a plain user cannot replace anyway.
device=/dev/full
mknod "$work/device" c 1 7 2>/dev/null && device="$work/device"
for target in "$device" "$work/fifo" "$work/socket" "$work/link" "$work/readonly" "$work" \
  "$work/own/usersavesave.vault" "$work/own/usersavesave.vault.bak1" "$work/own/usersavesave.vault.bak2" \
  "$work/own/shadowroll.lock" "$work/hardlink"; do
  expect 2 "will not write $target" --export-save "$target" --save-dir "$work/own"
  expect 2 "will not write $target" --headless --save-dir "$work/own" --frames 1 --dump-state "$target"
  expect 2 "will not write $target" --headless --save-dir "$work/own" --frames 1 --screenshot "1:$target"
  expect 2 "will not write $target" --save-dir "$work/own" --record "$target"
done
[[ -c "$device" && -p "$work/fifo" && -S "$work/socket" && -L "$work/link" ]] || { echo "FAIL: a special file was replaced"; failures=$((failures + 1)); }
cmp -s "$work/own-before" "$work/own/usersavesave.vault" || { echo "FAIL: the save was written over"; failures=$((failures + 1)); }
cmp -s "$work/own-before" "$work/own/usersavesave.vault.bak1" || { echo "FAIL: the backup was written over"; failures=$((failures + 1)); }
expect 0 "exported the save" --export-save "$work/plain" --save-dir "$work/own"
expect 0 "" --headless --save-dir "$work/own" --frames 1 --dump-state "$work/new-dump.json"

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
# The checksum in capitals is the same checksum; an import into a folder with no save names no backup.
sed -E 's/:([0-9a-f]{8})$/:\U\1/' "$work/save.txt" > "$work/upper.txt"
expect 0 "installed the save" --import-save "$work/upper.txt" --save-dir "$work/c"
expect 0 "there was no save before it" --import-save "$work/save.txt" --save-dir "$work/d"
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
# The holder's text reaches the terminal as a process number and nothing else.
printf '\033[2J\033]0;owned\a' > "$work/shared/shadowroll.lock"
err=$(timeout 60 "$game" --headless --save-dir "$work/shared" --frames 1 2>&1 >/dev/null)
[[ $err != *$'\033'* && $err != *owned* ]] || { echo "FAIL: the lock holder's text was printed raw: $err"; failures=$((failures + 1)); }
expect 3 "already using the save folder" --import-save "$work/save.txt" --save-dir "$work/shared"
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null

# A recorded game's header is taken where the command line says nothing: its seed, length and save play as
# the same run given on the command line from a folder holding that save.
expect 0 "exported the save" --export-save "$work/recorded-save.txt" --save-dir "$work/a"
mkdir -p "$work/recorded-folder"
cp "$work/a/usersavesave.vault" "$work/recorded-folder/"
printf 'seed 99\nframes 40\nsave %s\n20 down 346 1200\n21 up\n' "$(cat "$work/recorded-save.txt")" > "$work/recorded.txt"
printf '20 down 346 1200\n21 up\n' > "$work/touches.txt"
expect 0 "" --headless --input "$work/recorded.txt" --dump-state "$work/replayed.json"
expect 0 "" --headless --seed 99 --frames 40 --save-dir "$work/recorded-folder" --input "$work/touches.txt" \
  --dump-state "$work/given.json"
cmp -s "$work/replayed.json" "$work/given.json" || { echo "FAIL: a recorded header played another game"; failures=$((failures + 1)); }
expect 0 "leave --save-dir out" --headless --save-dir "$work/recorded-folder" --input "$work/recorded.txt"

if [[ $failures -ne 0 ]]; then
  echo "$failures command-line cases failed"
  exit 1
fi
echo "every command-line case behaved"
