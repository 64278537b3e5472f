#!/bin/sh
# Writes the gallery a change to the game's look is judged by: every shot listed in
# tools/gallery/shots.txt, at 1280x720 and at 720x1280 (a phone held upright), as
# NAME-1280x720.png and NAME-720x1280.png in $SCREENSHOT_DIR (default build/screenshots/).
# Each shot is a window run of the release game on a fresh data directory, played by its
# recorded input; without a display it runs under a virtual one (Xvfb).
#
#   tools/screenshots.sh [NAME...]   only the shots named
set -eu
cd "$(dirname "$0")/.."
game=${CHECKPOINT:-build/release/app/checkpoint}
out=${SCREENSHOT_DIR:-build/screenshots}
shots=tools/gallery/shots.txt
if [ -z "${DISPLAY:-}" ] && [ -z "${SCREENSHOT_UNDER_XVFB:-}" ]; then
    export SCREENSHOT_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1280x24" "$0" "$@"
fi
[ -x "$game" ] || { echo "No game at $game: build it with cmake --build --preset release" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
only=" $* "
failed=0
grep -v '^[[:space:]]*\(#\|$\)' "$shots" >"$work/list"
while read -r name seed seconds scene input; do
    if [ "$only" != "  " ]; then
        case "$only" in *" $name "*) ;; *) continue ;; esac
    fi
    for size in 1280x720 720x1280; do
        rm -rf "$work/data"
        set -- --data-dir "$work/data" --seed "$seed" run --mute --seconds "$seconds" \
            --width "${size%x*}" --height "${size#*x}" --screenshot "$out/$name-$size.png"
        [ "$scene" = - ] || set -- "$@" --scene "$scene"
        [ "$input" = - ] || set -- "$@" --input "tools/gallery/$input"
        if "$game" "$@" </dev/null >"$work/out" 2>"$work/err"; then
            echo "$out/$name-$size.png"
        else
            echo "$name at $size failed:" >&2
            tail -5 "$work/err" >&2
            failed=1
        fi
    done
done <"$work/list"
exit $failed
