# The game's test suite, one list for its native, Windows and node builds
# (web/CMakeLists.txt).
set(game_test_sources
  committed_replays_test.cpp
  enemies_test.cpp
  explosions_test.cpp
  game_fixture.cpp
  game_state_test.cpp
  health_pack_test.cpp
  player_test.cpp
  random_test.cpp
  replay_bytes_test.cpp
  replay_test.cpp
  road_test.cpp
  tick_test.cpp)
