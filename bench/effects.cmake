tw_bench(bench_effects SOURCES effects_bench.cpp DEPS tw_game_effects tw_core tw_render)
