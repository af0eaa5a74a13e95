tw_bench(bench_mission SOURCES mission_bench.cpp DEPS tw_app tw_core tw_game_core tw_game_mission
                                                      tw_game_objectives tw_game_scenes tw_nav
                                                      tw_physics tw_platform tw_pointer tw_render
                                                      tw_shooter tw_ui tw_game_characters)
target_compile_definitions(bench_mission PRIVATE TW_BINARY_DIR="${PROJECT_BINARY_DIR}")
add_dependencies(bench_mission tidewatch)
