tw_bench(bench_physics SOURCES physics_bench.cpp DEPS tw_physics tw_core)
tw_bench(bench_buoyancy SOURCES physics_buoyancy_bench.cpp DEPS tw_game_sea tw_core tw_physics
                                                                tw_vehicle)
