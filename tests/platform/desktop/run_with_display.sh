#!/usr/bin/env bash
# Runs a windowed test program on the display there is, or on a virtual one (Xvfb with
# software GL) when there is none. With neither, the tests are skipped (status 77).
set -u
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$@"
fi
echo "no display and no xvfb-run: the windowed tests are skipped" >&2
exit 77
