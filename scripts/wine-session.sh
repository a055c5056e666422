# Sourced by the test and play scripts: a Wine prefix of its own, an Xvfb of its own
# (unless TARBLAZE_USE_DISPLAY is set), and the wave-out device captured to a file.
# Never touches the user's ~/.wine. Ends everything it started on exit.

TARBLAZE_SESSION=$(mktemp -d /tmp/tarblaze-wine.XXXXXX)
mkdir -p "$TARBLAZE_SESSION/home"
export HOME=$TARBLAZE_SESSION/home
export WINEPREFIX=$TARBLAZE_SESSION/prefix WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# The wave-out device writes raw 48 kHz s16le stereo into this file. ALSA reads this
# configuration alone: the machine's own (/etc/alsa/conf.d, ~/.asoundrc) may name
# plug-ins that the 32-bit Wine cannot load, and no device would open.
export TARBLAZE_AUDIO_CAPTURE=$TARBLAZE_SESSION/audio.raw
cat > "$TARBLAZE_SESSION/asound.conf" <<ASOUND
pcm.!default { type file slave.pcm { type null } file "$TARBLAZE_AUDIO_CAPTURE" format "raw" }
ASOUND
export ALSA_CONFIG_PATH=$TARBLAZE_SESSION/asound.conf

tarblaze_session_end() {
  wineserver -k 2>/dev/null || true
  [ -n "${TARBLAZE_XVFB_PID:-}" ] && kill "$TARBLAZE_XVFB_PID" 2>/dev/null
  rm -rf "$TARBLAZE_SESSION"
}
trap tarblaze_session_end EXIT

if [ -z "${TARBLAZE_USE_DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$TARBLAZE_SESSION/display" \
    2>"$TARBLAZE_SESSION/xvfb.log" &
  TARBLAZE_XVFB_PID=$!
  for _ in $(seq 200); do [ -s "$TARBLAZE_SESSION/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(cat "$TARBLAZE_SESSION/display")
fi

cat > "$TARBLAZE_SESSION/settings.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"="alsa"
REG
wineboot -i >/dev/null 2>&1 || true
wine regedit /S "$(winepath -w "$TARBLAZE_SESSION/settings.reg")" >/dev/null 2>&1 || true
# Keeps one server up for the whole session, so that no test pays for a cold start.
# wineboot's server would end soon after the first test, so wait for it to go first.
wineserver -w
wineserver -p || true
wine cmd /c exit >/dev/null 2>&1 </dev/null || true
