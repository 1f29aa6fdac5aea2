#!/usr/bin/env bash
# Runs a scenario with a save folder emptied first: a scenario that counts the looks an album
# holds must not find the ones the last run of the same test saved.
#   fresh_save_dir.sh SAVE_DIR GAME [ARGS...]
set -u
dir=$1
shift
rm -rf "$dir"
exec "$@" --save-dir "$dir"
