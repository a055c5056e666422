# Sourced by the scripts that run the game: game_to_run PRESET BUILT [GIVEN] prints the
# full path of the game to run, GIVEN when there is one, else BUILT once the preset has
# built it anew.
game_to_run() {
  local preset=$1 built=$2 given=${3:-}
  if [ -z "$given" ]; then
    cmake --preset "$preset" >/dev/null &&
      cmake --build --preset "$preset" -j "$(nproc)" --target tarblaze >&2 || return 1
    given=$built
  fi
  realpath "$given"
}
