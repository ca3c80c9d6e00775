#!/usr/bin/env bash
# Runs a program where a person can see it: on the current display, or, when there is none, on a private
# virtual screen, saying so and how to watch it.
#   scripts/run-on-screen.sh <program> [arguments...]
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$@"
fi
# No display: a private screen of its own, on the first free display number, which nothing shows.
screen=99
while [ -e "/tmp/.X11-unix/X$screen" ] || [ -e "/tmp/.X$screen-lock" ]; do
    screen=$((screen + 1))
done
cat >&2 <<MESSAGE
$(basename "$1"): no display was found, so it runs on a private virtual screen (Xvfb, display :$screen,
1920 x 1080) that is not shown anywhere. To see it, start it from a desktop session instead, or
watch that screen while it runs with a VNC server and viewer:
    apt-get install x11vnc && x11vnc -display :$screen     (then connect a VNC viewer to port 5900)
Keys can be sent with: DISPLAY=:$screen xdotool key F11
Stop it with Ctrl+C.
MESSAGE
exec xvfb-run -n "$screen" -s "-screen 0 1920x1080x24 +extension GLX -noreset" "$@"
