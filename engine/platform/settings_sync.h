// What follows each commit of the settings store. On the desktop the commit is in the file and
// nothing more is needed; in the browser build the store's folder lives in memory and the page
// copies it to the browser's persistent storage (IndexedDB, through emscripten's IDBFS) after
// each commit (settings_sync_web.cpp, web/page.js).
#pragma once

namespace tw::detail {

#ifdef __EMSCRIPTEN__
// Asks the page to copy the data folder to IndexedDB; returns at once, the copy goes on after.
void settingsCommitted();
#else
inline void settingsCommitted() {}
#endif

}  // namespace tw::detail
