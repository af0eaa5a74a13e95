# The cross-promotion feed over a local HTTP server.
tw_bench(bench_feed SOURCES feed_bench.cpp DEPS tw_game_services PkgConfig::HTTPLIB Threads::Threads
                                                tw_core tw_platform tw_ui)
