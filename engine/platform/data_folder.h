// Where the game keeps its saved files on this machine.
#pragma once

#include <filesystem>

namespace tw {

// The game's data folder: $TIDEWATCH_DATA_DIR if set, else $XDG_DATA_HOME/tidewatch, else
// $HOME/.local/share/tidewatch (empty or, for XDG_DATA_HOME, relative values count as unset).
// Falls back to the account's home from the password database, then to "tidewatch" in the
// current folder. Does not touch the disk.
std::filesystem::path defaultDataFolder();

// Creates `folder` and its missing parents; true if it exists as a folder afterwards. Never throws.
bool ensureFolder(const std::filesystem::path& folder);

}  // namespace tw
