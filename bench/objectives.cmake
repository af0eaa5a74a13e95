tw_bench(bench_objectives SOURCES objectives_bench.cpp DEPS tw_game_objectives tw_anim tw_core
                                                            tw_game_mission tw_nav tw_physics
                                                            tw_shooter tw_game_characters)
