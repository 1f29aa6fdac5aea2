#!/usr/bin/env bash
# Command lines and the files they name, each row with the exit code it must end with and
# what it must say: a wrong one gets one clear line and exit 2, before the game starts and
# without waiting on what it names; --help and --version answer and exit 0.
#   command_lines.sh GAME
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
cd "$work"

mkfifo fifo
mkdir folder
printf 'wait 10\n' >fine.txt
printf 'wait 10\ninclude /dev/zero\n' >include_zero.txt
printf 'wait 10\ninclude fifo\n' >include_fifo.txt
printf 'http /a.png file /dev/zero\nwait 10\n' >http_zero.txt
printf 'http /a.png file folder\nwait 10\n' >http_folder.txt
printf 'garbled' >gate_garbled
# A script over the 4 MB a script may have, and a word of 3 MB in one under it.
head -c $((5 << 20)) /dev/zero | tr '\0' 'a' >huge.txt
head -c 3000000 /dev/zero | tr '\0' 'a' >long_word.txt
{ printf 'wait 10\ncall '; head -c 3000000 /dev/zero | tr '\0' 'b'; printf '\n'; } >long_call.txt

row() {  # CODE "WHAT IT SAYS" ARG...
  local want_code=$1 want=$2 code lines longest
  shift 2
  timeout 30 "$game" "$@" </dev/null >out 2>&1
  code=$?
  lines=$(wc -l <out)
  longest=$(awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' out)
  # An error is one line, and a short one, however long what it names.
  if [ "$code" != "$want_code" ] || { [ -n "$want" ] && ! grep -qF -- "$want" out; } ||
    { [ "$want_code" = 2 ] && [ "$lines" != 1 ]; } || [ "$longest" -gt 1200 ]; then
    echo "FAIL $*: exit $code ($lines lines, the longest $longest), wanted $want_code saying: $want"
    head -c 1500 out
    echo
    failed=1
  else
    echo "ok   $*: $(head -c 200 out | head -1)"
  fi
}

row 0 "usage: velmora" --help
row 0 "--clock-gate FILE" -h
row 0 "velmora 1." --version
row 0 "usage: velmora" --seed 3 --help
row 2 "unknown argument --fly (velmora --help lists the flags)" --fly
row 2 "--screen takes WxH" --screen 5x5
row 2 "--headless needs --script FILE" --headless
row 2 "--script $work/folder: is a folder, not a file" --headless --script "$work/folder"
row 2 "--script /dev/zero: is not a regular file" --headless --script /dev/zero
row 2 "--script $work/fifo: is not a regular file" --headless --script "$work/fifo"
row 2 "--script nowhere.txt: is missing" --headless --script nowhere.txt
row 2 "--script huge.txt: is larger than 4 MB" --headless --script huge.txt
row 2 "line 2: include /dev/zero: is not a regular file" --headless --script include_zero.txt
row 2 "line 2: include fifo: is not a regular file" --headless --script include_fifo.txt
row 2 "line 1: http file /dev/zero: is not a regular file" --headless --script http_zero.txt
row 2 "line 1: http file folder: is a folder, not a file" --headless --script http_folder.txt
row 2 "line 1: unknown command 'aaaaaaaaaa" --headless --script long_word.txt
row 2 "line 2: call bbbbbbbbbb" --headless --script long_call.txt
row 2 "... (3000000 bytes): the game has no such function" --headless --script long_call.txt
row 2 "--input-trace $work/none/trace: cannot be written" --headless --script fine.txt --input-trace "$work/none/trace"
row 2 "--input-trace $work/folder: is a folder, not a file" --headless --script fine.txt --input-trace "$work/folder"
row 2 "--frame-counter $work/none/frames: cannot be written" --headless --script fine.txt --frame-counter "$work/none/frames"
row 2 "--frame-counter $work/folder: is a folder, not a file" --headless --script fine.txt --frame-counter "$work/folder"
row 2 "--clock-gate $work/none: is missing" --headless --script fine.txt --clock-gate "$work/none"
row 2 "--clock-gate gate_garbled: does not hold a number of milliseconds" --headless --script fine.txt --clock-gate gate_garbled
row 2 "--clock-gate fifo: is not a regular file" --headless --script fine.txt --clock-gate fifo
row 0 "" --headless --script fine.txt --input-trace "$work/trace" --frame-counter "$work/frames"
[ -f "$work/trace" ] || { echo "FAIL: the trace a run with no pointer event makes is not there, empty"; failed=1; }
[ -e "$work/frames.new" ] && { echo "FAIL: trying the frame counter's folder left a file behind"; failed=1; }

# With no home and no usable temp folder, the game has nowhere to save pictures: it starts
# with saving off, says so once, and plays on (here until it is told to quit).
TMPDIR=$work/none SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy env -u HOME \
  "$game" --publisher http://127.0.0.1:1 </dev/null >home_out 2>&1 &
pid=$!
for _ in $(seq 300); do
  grep -q '^window: renderer' home_out && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null
wait "$pid"
code=$?
if [ "$code" != 0 ] || [ "$(grep -c 'saving is off' home_out)" != 1 ] || ! grep -q '^window: renderer' home_out; then
  echo "FAIL no HOME and TMPDIR=$work/none: exit $code, wanted a window, saving off said once, and exit 0"
  head -c 1500 home_out
  failed=1
else
  echo "ok   no HOME and TMPDIR=$work/none: $(grep 'saving is off' home_out)"
fi

exit $failed
