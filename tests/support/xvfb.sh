# Sourced by the scripts that open real windows: starts a virtual display.
#   start_xvfb DIR WxHxD   sets $xvfb (its process) and exports DISPLAY; returns 1 when it
#                          did not start. Xvfb picks a free display itself and writes its
#                          number into DIR/display, so several can run side by side.
# The display never resets: by default an X server starts over each time its last client
# leaves, and a client that connects meanwhile is dropped. A test's short-lived xdotool runs
# are often the last client, and the game starting at that moment found no display (SDL then
# draws off the screen, in no window at all).
start_xvfb() {
  local dir=$1 screen=$2
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
  [ -s "$dir/display" ] || return 1
  export DISPLAY=:$(head -1 "$dir/display")
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
