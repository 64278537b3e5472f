#!/bin/sh
# Runs a test program on a virtual display of its own (Xvfb, drawn by Mesa's software renderer).
# Xvfb picks a free display number itself (-displayfd), so test programs started side by side
# never race for the same one. It is given a minute to start: a busy machine may take a while.
set -u
dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
tries=0
until [ -s "$dir/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 1200 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "the virtual display did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=":$(cat "$dir/display")" LIBGL_ALWAYS_SOFTWARE=1 "$@"
