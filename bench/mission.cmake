tw_bench(bench_mission SOURCES mission_bench.cpp DEPS tw_app)
target_compile_definitions(bench_mission PRIVATE TW_BINARY_DIR="${PROJECT_BINARY_DIR}")
add_dependencies(bench_mission tidewatch)
