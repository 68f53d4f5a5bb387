#!/usr/bin/env bash
# Keeps the tests away from the user's own Quillet files. Every test runs
# with HOME and the XDG folders in the build folder's test home; this script
# runs without them, so it sees the user's real ones.
#   user-home-guard.sh prepare TEST_HOME SNAPSHOT
#     empties the test home (no test depends on what an earlier run left
#     there), makes its folders, and notes the state of the user's Quillet
#     cache, settings, state and data folders in SNAPSHOT;
#   user-home-guard.sh check SNAPSHOT
#     fails, naming what changed, when any of them is not as noted.
set -euo pipefail

# The user's Quillet folders, by the XDG rule (a relative path is ignored).
user_folders() {
  local pair variable value
  for pair in XDG_CACHE_HOME:.cache XDG_CONFIG_HOME:.config XDG_STATE_HOME:.local/state XDG_DATA_HOME:.local/share; do
    variable=${pair%%:*}
    value=${!variable:-}
    [[ $value == /* ]] || value=${HOME:?HOME is not set}/${pair#*:}
    echo "$value/quillet"
  done
}

# Each entry of each folder: kind, size, modification time and, for a file,
# its checksum. A folder that is not there is noted as absent.
describe() {
  local folder
  while read -r folder; do
    if [ ! -e "$folder" ]; then
      echo "$folder: absent"
      continue
    fi
    echo "$folder:"
    (cd "$folder" && find . -printf '%p %y %s %T@\n' | LC_ALL=C sort)
    (cd "$folder" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum)
  done < <(user_folders)
}

case ${1:-} in
  prepare)
    test_home=${2:?test home} snapshot=${3:?snapshot file}
    rm -rf "$test_home"
    mkdir -p "$test_home/.cache" "$test_home/.config" "$test_home/.local/state" "$test_home/.local/share"
    describe >"$snapshot"
    ;;
  check)
    snapshot=${2:?snapshot file}
    [ -f "$snapshot" ] || { echo "no snapshot of the user's folders at $snapshot" >&2; exit 1; }
    if ! differences=$(diff "$snapshot" <(describe)); then
      echo "The tests changed the user's own Quillet files (< before, > after):" >&2
      echo "$differences" >&2
      exit 1
    fi
    echo "the user's Quillet folders are as they were: $(user_folders | tr '\n' ' ')"
    ;;
  *)
    echo "usage: $0 prepare TEST_HOME SNAPSHOT | check SNAPSHOT" >&2
    exit 2
    ;;
esac
