tw_bench(bench_combat SOURCES combat_bench.cpp DEPS tw_shooter tw_weapons tw_core tw_physics)
