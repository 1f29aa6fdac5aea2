#!/usr/bin/env bash
# The finished look saved into folders it cannot go into. For each, the game says in one line
# of its log which folder and why, shows the child nothing and goes on (saving/save_failed.txt
# holds), and a run that expects the picture saved fails on that line (saving/saved.txt).
#   save_failures.sh GAME folders   a file in the folder's place, a folder below a file,
#                                   every name up to "Velmora (10000).jpg" taken
#   save_failures.sh GAME disks     a read-only disk (the folder there, or to be made there)
#                                   and a full one: small disks of the game's own, mounted
#                                   where only it sees them (root is not stopped by a folder's
#                                   permissions, a disk mounted read-only stops everyone)
set -u
game=$1 kind=$2
here=$(cd "$(dirname "$0")" && pwd)
failures=0

# CASE FOLDER WHY: both runs against FOLDER, whose failure the log gives as WHY.
try() {
  local what=$1 folder=$2 why=$3 out err
  out=$("$game" --headless --script "$here/saving/save_failed.txt" --save-dir "$folder" 2>"$work/err")
  local code=$?
  err=$(grep -c "^save: Velmora.jpg was not saved in $folder: .*$why" "$work/err")
  if [ $code -ne 0 ] || [ "$err" != 1 ] || [ "$(grep -c . "$work/err")" != 1 ]; then
    echo "FAIL $what: the failed save (exit $code) should log one line naming $folder and '$why':"
    echo "$out"; cat "$work/err"; failures=$((failures + 1)); return
  fi
  out=$("$game" --headless --script "$here/saving/saved.txt" --save-dir "$folder" 2>/dev/null)
  code=$?
  if [ $code -ne 1 ] || ! grep -q "^line 5: expected a JPEG saved as Velmora.jpg, got a failed save" <<<"$out"; then
    echo "FAIL $what: expecting the picture saved should fail at line 5, got exit $code: $out"
    failures=$((failures + 1)); return
  fi
  echo "ok   $what: $(sed 's/^save: //' "$work/err")"
}

case $kind in
  folders)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    echo "a file" >"$work/file"
    try "a file in the folder's place" "$work/file" "Not a directory"
    try "a folder below a file" "$work/file/saves" "Not a directory"
    mkdir "$work/full"
    : >"$work/full/Velmora.jpg"
    (cd "$work/full" && for n in $(seq 2 10000); do : >"Velmora ($n).jpg"; done)
    try "every name taken" "$work/full" "every name from Velmora.jpg to Velmora (10000).jpg is taken"
    [ "$(ls -A "$work/full" | wc -l)" = 10000 ] || { echo "FAIL every name taken: the folder changed"; failures=$((failures + 1)); }
    ;;
  disks)
    # Run again in a mount namespace of our own: as root, or as anyone with user namespaces.
    if [ -z "${VELMORA_PRIVATE_MOUNTS:-}" ]; then
      for how in "-m" "-r -m"; do
        # shellcheck disable=SC2086
        if unshare $how true 2>/dev/null; then
          VELMORA_PRIVATE_MOUNTS=1 exec unshare $how bash "$0" "$@"
        fi
      done
      echo "SKIP: no private mounts on this machine (unshare -m and unshare -r -m both fail):"
      echo "      the read-only and the full disk are not tried here"
      exit 77
    fi
    work=$(mktemp -d)
    trap 'umount "$work/ro" "$work/small" 2>/dev/null; rm -rf "$work"' EXIT
    mkdir "$work/ro" "$work/small"
    mount -t tmpfs -o size=64k velmora-ro "$work/ro" && mkdir "$work/ro/saves" && mount -o remount,ro "$work/ro" &&
      mount -t tmpfs -o size=64k velmora-small "$work/small" || { echo "SKIP: cannot mount a small disk here"; exit 77; }
    try "a read-only disk" "$work/ro/saves" "Read-only file system"
    try "a folder to be made on a read-only disk" "$work/ro/Pictures/Velmora" "Read-only file system"
    # The picture is larger than the whole disk: the write runs out of room part way.
    try "a full disk" "$work/small" "No space left on device"
    [ -z "$(ls -A "$work/small")" ] || { echo "FAIL a full disk: left $(ls -A "$work/small")"; failures=$((failures + 1)); }
    ;;
  *) echo "usage: save_failures.sh GAME folders|disks"; exit 2 ;;
esac
[ $failures -eq 0 ]
