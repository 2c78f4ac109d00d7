#!/usr/bin/env bash
# The game binary against an unlucky player's machine: damaged, locked and unwritable
# saves, stop signals, huge saves. Usage: game_runs_test.sh CRYPTSHOT CASE
set -uo pipefail
game="$1"
case_name="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($case_name): $*" >&2; exit 1; }
run() { "$game" "$@" >"$work/out" 2>"$work/err"; echo $? >"$work/status"; }
status() { cat "$work/status"; }
has() { grep -q -- "$2" "$work/$1" || { echo "--- $1:"; head -c 4000 "$work/$1"; fail "$1 lacks '$2'"; }; }
query() { sqlite3 "$1" "$2"; }
seed_save() {
  mkdir -p "$work/data"
  run --headless --frames 2 --data-dir "$work/data"
  query "$work/data/prefs.sqlite3" "UPDATE prefs SET value = 7777 WHERE key = 'Coins'"
}

case "$case_name" in
  damaged_save_is_reported)
    mkdir -p "$work/data"
    head -c 8192 /dev/urandom >"$work/data/prefs.sqlite3"
    run --headless --frames 3 --data-dir "$work/data"
    [ "$(status)" -eq 0 ] || fail "status $(status)"
    has err "is damaged"
    has err "moved it to"
    has out "1 errors"
    ls "$work/data" | grep -q 'prefs.sqlite3.damaged-' || fail "no copy was kept"
    ;;
  unwritable_data_folder_fails_the_run)
    echo "a plain file" >"$work/plain"
    run --headless --frames 3 --data-dir "$work/plain"
    [ "$(status)" -eq 1 ] || fail "status $(status), not 1"
    has out "NOT SAVED"
    has out "Not a directory"
    has err "was not written"
    ;;
  locked_save_is_never_overwritten)
    seed_save
    (echo "BEGIN EXCLUSIVE;"; sleep 5.5; echo "ROLLBACK;") | sqlite3 "$work/data/prefs.sqlite3" &
    locker=$!
    sleep 0.5
    run --headless --frames 3 --data-dir "$work/data"
    kill "$locker" 2>/dev/null; wait "$locker" 2>/dev/null
    [ "$(status)" -eq 1 ] || fail "status $(status), not 1"
    has out "NOT SAVED"
    has err "running without saving"
    [ "$(query "$work/data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'Coins'")" = 7777 ] ||
      fail "the locked save was overwritten"
    ;;
  briefly_locked_save_is_waited_for)
    seed_save
    (echo "BEGIN EXCLUSIVE;"; sleep 1.5; echo "ROLLBACK;") | sqlite3 "$work/data/prefs.sqlite3" &
    locker=$!
    sleep 0.3
    run --headless --frames 3 --data-dir "$work/data"
    wait "$locker"
    [ "$(status)" -eq 0 ] || fail "status $(status)"
    has out "Coins = 7777"
    [ "$(query "$work/data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'Coins'")" = 7777 ] ||
      fail "the coins were lost"
    ;;
  unfit_row_is_skipped_not_thrown_away)
    seed_save
    query "$work/data/prefs.sqlite3" "INSERT INTO prefs VALUES ('Huge', 'int', 4294967297)"
    run --headless --frames 3 --data-dir "$work/data"
    [ "$(status)" -eq 0 ] || fail "status $(status)"
    has err "skipped row 'Huge'"
    has out "Coins = 7777"
    [ "$(query "$work/data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'Huge'")" = 4294967297 ] ||
      fail "the skipped row was not left alone"
    ;;
  script_folder_is_a_usage_error)
    run --headless --script "$work"
    [ "$(status)" -eq 2 ] || fail "status $(status), not 2"
    has err "not a folder"
    ;;
  stop_signal_flushes_a_headless_run)
    mkdir -p "$work/data"
    "$game" --headless --frames 100000000 --data-dir "$work/data" >"$work/out" 2>"$work/err" &
    pid=$!
    sleep 1.5
    kill -TERM "$pid"
    wait "$pid"; echo $? >"$work/status"
    [ "$(status)" -eq 143 ] || fail "status $(status), not 143"
    has out "saved state:"
    [ "$(query "$work/data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'Coins'")" = 1400 ] ||
      fail "nothing was saved"
    ;;
  stop_signal_flushes_a_script)
    mkdir -p "$work/data"
    printf 'scene Menu\nprefs set Late int 5\nframes 10000000\n' >"$work/long.scenario"
    "$game" --headless --script "$work/long.scenario" --data-dir "$work/data" >"$work/out" 2>"$work/err" &
    pid=$!
    sleep 1.5
    kill -INT "$pid"
    wait "$pid"; echo $? >"$work/status"
    [ "$(status)" -eq 130 ] || fail "status $(status), not 130"
    has err "stopped by signal 2"
    [ "$(query "$work/data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'Late'")" = 5 ] ||
      fail "the change made after the scene load was lost"
    ;;
  stop_signal_flushes_a_windowed_run)
    # The window needs a display: the one there is, or a virtual one.
    display=()
    if [ -z "${DISPLAY:-}" ]; then
      command -v xvfb-run >/dev/null 2>&1 || { echo "no display and no xvfb-run: skipped"; exit 77; }
      display=(xvfb-run -a -s "-screen 0 640x480x24 -nolisten tcp")
    fi
    mkdir -p "$work/data"
    "${display[@]}" bash -c '"$1" --size 320x240 --data-dir "$2/data" >"$2/out" 2>"$2/err" &
      pid=$!
      # Signal once the window is up and frames are running.
      for _ in $(seq 100); do sleep 0.1; grep -q "Coins" "$2/data/prefs.sqlite3" 2>/dev/null && break; done
      sleep 1
      kill -TERM "$pid"
      # A loop that does not stop is ended the hard way, so the case fails rather than hangs.
      for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -KILL "$pid" 2>/dev/null
      wait "$pid"; echo $? >"$2/status"' _ "$game" "$work"
    grep -q "cannot open the game" "$work/err" && { cat "$work/err"; echo "no window could be opened: skipped"; exit 77; }
    [ "$(status)" -eq 143 ] || { cat "$work/err"; fail "status $(status), not 143"; }
    has err "stopped by signal 15; the saved state was written"
    [ "$(query "$work/data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'Coins'")" = 1400 ] ||
      fail "nothing was saved"
    ;;
  report_caps_what_it_prints)
    seed_save
    query "$work/data/prefs.sqlite3" "INSERT INTO prefs VALUES ('Big', 'string', replace(hex(zeroblob(500000)), '0', 'x'))"
    query "$work/data/prefs.sqlite3" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
      INSERT INTO prefs SELECT 'Key' || i, 'int', i FROM n"
    run --headless --frames 2 --data-dir "$work/data"
    [ "$(status)" -eq 0 ] || fail "status $(status)"
    has out "more keys"
    [ "$(wc -c <"$work/out")" -lt 8000 ] || fail "the report printed $(wc -c <"$work/out") bytes"
    ;;
  soak_is_repeatable_and_leaves_a_sound_store)
    for n in 1 2; do
      "$game" --headless --soak 1500 --seed 3 --data-dir "$work/data$n" >"$work/out$n" 2>"$work/err$n" ||
        fail "soak $n exited $?"
      sed -i "s|$work/data$n||g" "$work/out$n"
      [ "$(query "$work/data$n/prefs.sqlite3" "PRAGMA integrity_check")" = ok ] || fail "the store is not sound"
    done
    grep -q "soak: .* scene changes, .* saves" "$work/out1" || fail "no soak line"
    cmp -s "$work/out1" "$work/out2" || { diff "$work/out1" "$work/out2"; fail "one seed played two runs"; }
    ;;
  windowed_game_without_a_display_is_refused)
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$work/data" >"$work/out" 2>"$work/err" &
    pid=$!
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null && fail "it ran on without a display"
    wait "$pid"; [ $? -eq 2 ] || fail "status not 2"
    has err "no display"
    ;;
  save_reached_after_start_keeps_its_progress)
    seed_save
    query "$work/data/prefs.sqlite3" "UPDATE prefs SET value = 5 WHERE key = 'LevelNum'"
    mv "$work/data" "$work/real"
    echo "a plain file" >"$work/data"
    # The folder comes back while the game runs: its first flush must keep the save.
    printf 'scene Menu\nframes 200000\n' >"$work/wait.scenario"
    ( sleep 0.5; rm "$work/data"; mv "$work/real" "$work/data" ) &
    "$game" --script "$work/wait.scenario" --data-dir "$work/data" >"$work/out" 2>"$work/err"
    wait
    [ "$(query "$work/data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'Coins'")" = 7777 ] ||
      fail "Coins were overwritten"
    [ "$(query "$work/data/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'LevelNum'")" = 5 ] ||
      fail "LevelNum was overwritten"
    ;;
  *) fail "no such case" ;;
esac
echo "ok: $case_name"
