// Where the game keeps its saved files on this machine.
#pragma once

#include <filesystem>
#include <string>

namespace tw {

// The game's data folder: $TIDEWATCH_DATA_DIR if set, else $XDG_DATA_HOME/tidewatch, else
// $HOME/.local/share/tidewatch (empty or, for XDG_DATA_HOME, relative values count as unset).
// Falls back to the account's home from the password database, then to "tidewatch" in the
// current folder. Does not touch the disk.
std::filesystem::path defaultDataFolder();

// Creates `folder` and its missing parents; true if it exists as a folder afterwards. Never throws.
bool ensureFolder(const std::filesystem::path& folder);

// Why the game must not keep its files in `folder`, as a phrase for a log line, or empty when it
// may. A folder that is itself a link to a folder of another account is refused: what the game
// wrote would land among that account's files. A link to a folder of this account is fine.
// Never throws.
std::string dataFolderRefusal(const std::filesystem::path& folder);

// open(2) of a file in the data folder, never through a link: `flags` gain O_NOFOLLOW and
// O_CLOEXEC, so a link planted under the file's name fails with ELOOP. Returns the descriptor
// (the caller closes it) or -1 with errno set.
int openDataFile(const std::filesystem::path& file, int flags, unsigned mode = 0644);

}  // namespace tw
