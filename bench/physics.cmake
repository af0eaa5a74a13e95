tw_bench(bench_physics SOURCES physics_bench.cpp DEPS tw_physics)
