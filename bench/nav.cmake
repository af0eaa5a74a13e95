tw_bench(bench_nav SOURCES nav_bench.cpp DEPS tw_nav tw_core tw_physics)
