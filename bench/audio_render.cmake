tw_bench(bench_audio SOURCES audio_bench.cpp DEPS tw_audio)
tw_bench(bench_render SOURCES render_bench.cpp DEPS tw_render tw_core)
