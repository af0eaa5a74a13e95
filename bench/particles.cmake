tw_bench(bench_particles SOURCES particles_bench.cpp DEPS tw_render)
