# A mission's load, headless and drawn (its models made), against loading the main menu.
tw_bench(bench_models SOURCES models_bench.cpp
         DEPS tw_game_scenes tw_game_models tw_game_core tw_render tw_core tw_platform tw_pointer)
