tw_bench(bench_physics SOURCES physics_bench.cpp DEPS tw_physics)
tw_bench(bench_buoyancy SOURCES physics_buoyancy_bench.cpp DEPS tw_game_sea)
