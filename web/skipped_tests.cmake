# The unit tests that the browser build does not run under node, by name, each with the reason.
# TW_WEB_SKIPPED_PROGRAMS: whole programs, not built. TW_WEB_SKIPPED_CASES_<program>: gtest
# patterns left out of that program's run. (Death tests skip themselves: web/compat/gtest_web.h.)
# A new test that forks, starts a thread or needs a display or a sound device goes here too.
set(TW_WEB_SKIPPED_PROGRAMS
  # Every case talks to a local HTTP server (cpp-httplib on threads, which this build has not);
  # the browser's own HTTP is tested by the page's test against a loopback server.
  tw_platform_net_tests tw_game_feed_tests)

set(TW_WEB_SKIPPED_CASES_tw_platform_tests
  # Each forks a second process (killed mid-write, or writing as another user's files).
  SettingsStoreTest.AcknowledgedWritesSurviveSigkill
  SettingsStoreTest.FailedWriteIsLoggedAndKeptForTheSession
  SettingsStoreTest.AReadOnlyStoreLoadsEverythingAndKeepsChangesInMemory
  SettingsStoreTest.UnreadableFileIsMovedAsideAndStoreStartsEmpty
  SettingsStoreTest.AStoreThatAnotherCopyHoldsIsWaitedFor
  # Every case runs copies of the store in forked processes (killed, or started at once).
  SettingsStoreProbe.*
  # Reads the account database (getpwuid), which node's emscripten has not.
  DataFolderTest.WithoutHomeFallsBackToTheAccountEntry)

set(TW_WEB_SKIPPED_CASES_tw_audio_tests
  # A clip made for later is made on a thread of its own, and SDL's device (even its dummy
  # driver) mixes on one: this build has no threads and node no sound device.
  AudioClipTest.AClipMadeForLaterKnowsItsLengthAndMakesItsSamplesOnceWhenFirstRead
  SdlAudioTest.TheDeviceMixesAPlayingToneAndFallsSilentWhenTheListenerPauses
  SdlAudioTest.AClipMadeForLaterIsMadeOnTheGamesThreadWhenFirstPlayed)

set(TW_WEB_SKIPPED_CASES_tw_game_services_tests
  # Forks a second process that fills a small disk.
  FullDisk.TheGameKeepsPlayingSaysSoOnceAndLosesNothingStored)
