tw_bench(bench_control SOURCES control_bench.cpp DEPS tw_game_control tw_core tw_game_core
                                                      tw_physics tw_render tw_weapons)
