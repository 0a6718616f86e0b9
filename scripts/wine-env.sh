# Sourced by scripts/test, scripts/demo and scripts/bench: a private Wine prefix, display and
# sound server for one build tree. dv_env_start BUILD starts them; dv_env_stop ends exactly
# the processes it started.

dv_env_start() {
  local build=$1
  export WINEPREFIX="$build/wineprefix"
  export WINEARCH=win32
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="d3d8=n,b;mscoree=d;mshtml=d;winemenubuilder.exe=d"
  export XDG_RUNTIME_DIR="$build/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"

  # Xvfb picks a free display itself and writes its number, so several trees can test at once.
  rm -f "$build/xvfb.display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$build/xvfb.display" >"$build/xvfb.log" 2>&1 &
  DV_XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$build/xvfb.display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$build/xvfb.display")"

  pulseaudio -n --daemonize=yes --exit-idle-time=-1 --use-pid-file=yes \
    -L module-null-sink -L module-native-protocol-unix >"$build/pulse.log" 2>&1 || true

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >"$build/wineboot.log" 2>&1 || true
    wineserver -w
    # A virtual desktop makes window and device teardown fast on a bare X server.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    wineserver -w
  fi
  wineserver -p >"$build/wineserver.log" 2>&1 || true
  # Start Wine's own services now, detached from our output: a service that inherited the
  # test runner's pipe would keep it open and the runner would wait for it forever.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  # The same for the virtual desktop, which the first program that opens a window would start.
  (wine explorer /desktop=Default,1024x768 </dev/null >/dev/null 2>&1 &)
  local tries
  for tries in $(seq 1 50); do
    pgrep -f 'explorer.exe /desktop' >/dev/null 2>&1 && break
    sleep 0.1
  done
  trap dv_env_stop EXIT
}

dv_env_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "${XDG_RUNTIME_DIR:-}" ]; then pulseaudio -k >/dev/null 2>&1 || true; fi
  if [ -n "${DV_XVFB_PID:-}" ]; then
    kill "$DV_XVFB_PID" >/dev/null 2>&1 || true
    wait "$DV_XVFB_PID" 2>/dev/null || true
    DV_XVFB_PID=
  fi
}
