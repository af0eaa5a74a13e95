tw_bench(bench_control SOURCES control_bench.cpp DEPS tw_game_control)
