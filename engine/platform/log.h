// Developer diagnostics on stderr. The player never sees these; errors and warnings always go
// out, info lines only once a developer has switched verbose output on.
#pragma once

#include <string_view>

namespace tw::log {

// Turns info() lines on or off (off at start); safe to call from any thread.
void setVerbose(bool on);

// True when info() lines are printed.
bool verbose();

// Writes "tidewatch: <message>" as one line, only when verbose.
void info(std::string_view message);

// Writes "tidewatch: warning: <message>" as one line: bad data that was worked around.
void warn(std::string_view message);

// Writes "tidewatch: error: <message>" as one line: something failed (a file, a service).
void error(std::string_view message);

}  // namespace tw::log
