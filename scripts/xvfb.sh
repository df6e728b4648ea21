# A private X server for scripts that need a display. Sourced, not run:
#   source scripts/xvfb.sh
#   start_xvfb WORK_DIR [SCREEN (default 800x600x24)]   # in the caller's clean-up: stop_xvfb
# Xvfb picks a free display number itself (so parallel runs never meet) and
# writes it once it is ready; DISPLAY and QT_QPA_PLATFORM=xcb are exported.

XVFB_PID=

start_xvfb() {
  local work=$1 screen=${2:-800x600x24}
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start"
    cat "$work/xvfb.log"
    return 1
  fi
  export DISPLAY=:$(head -n1 "$work/display")
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY XAUTHORITY
}

stop_xvfb() {
  # Safe under set -e: a killed server's exit status is not a failure here.
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=
}
