tw_bench(bench_animation SOURCES animation_bench.cpp DEPS tw_anim tw_tween tw_core)
tw_bench(bench_figures SOURCES figure_bench.cpp DEPS tw_anim tw_game_characters tw_render tw_core)
