#!/usr/bin/env python3
"""scripts/check-includes on small trees made for each case: what it lets through and what it
catches (an include the wrong way in either form, a library a CMakeLists does not list, an
engine test that links the game)."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                     "check-includes")

# A tree with one library per layer that uses the one below, and a test of the engine.
GOOD = {
    "engine/core/CMakeLists.txt": "tw_library(tw_core SOURCES runtime.cpp)\n",
    "engine/core/runtime.h": "#pragma once\n#include <string>\n",
    "engine/core/runtime.cpp": '#include "engine/core/runtime.h"\n',
    "kits/ads/CMakeLists.txt": "tw_library(tw_ads SOURCES ads.cpp\n  DEPS tw_core)  # the SDK\n",
    "kits/ads/ads.h": "#pragma once\n",
    "kits/ads/ads.cpp": '#include "kits/ads/ads.h"\n#include <engine/core/runtime.h>\n',
    "game/core/CMakeLists.txt": "tw_library(tw_game_core SOURCES level_table.cpp DEPS tw_ads tw_core)\n",
    "game/core/level_table.h": '#pragma once\n#include "kits/ads/ads.h"\n',
    "game/core/level_table.cpp": '#include "game/core/level_table.h"\n#include "engine/core/runtime.h"\n',
    "tests/engine/core/CMakeLists.txt":
        "tw_test(tw_core_tests SOURCES runtime_test.cpp DEPS tw_core GTest::gtest TIMEOUT 60)\n",
    "tests/engine/core/runtime_test.cpp": '#include "engine/core/runtime.h"\n',
}

CASES = [
    # name, files changed from GOOD, what the check must say (None: it passes)
    ("the good tree", {}, None),
    ("engine includes the game in quotes",
     {"engine/core/runtime.cpp": '#include "game/core/level_table.h"\n'},
     "engine/core/runtime.cpp:1: engine/ may not include game/ (game/core/level_table.h)"),
    ("engine includes the game in angle brackets",
     {"engine/core/runtime.cpp": "#include <game/core/level_table.h>\n"},
     "engine/core/runtime.cpp:1: engine/ may not include game/ (game/core/level_table.h)"),
    ("a kit includes the game in angle brackets from a header",
     {"kits/ads/ads.h": "#pragma once\n#  include  <game/core/level_table.h>\n"},
     "kits/ads/ads.h:2: kits/ may not include game/ (game/core/level_table.h)"),
    ("product code includes a test in angle brackets",
     {"game/core/level_table.cpp": "#include <tests/support/fixture.h>\n"},
     "game/core/level_table.cpp:1: product code includes tests/support/fixture.h"),
    ("a library does not list what its source includes",
     {"game/core/CMakeLists.txt": "tw_library(tw_game_core SOURCES level_table.cpp DEPS tw_ads)\n"},
     "game/core/CMakeLists.txt: tw_game_core does not list tw_core (game/core/level_table.cpp:2 "
     "includes engine/core/runtime.h)"),
    ("a library does not list what a header of its folder includes",
     {"game/core/CMakeLists.txt": "tw_library(tw_game_core SOURCES level_table.cpp DEPS tw_core)\n"},
     "game/core/CMakeLists.txt: tw_game_core does not list tw_ads (game/core/level_table.h:2 "
     "includes kits/ads/ads.h)"),
    ("a library listed only through target_link_libraries counts",
     {"game/core/CMakeLists.txt": "tw_library(tw_game_core SOURCES level_table.cpp DEPS tw_ads)\n"
                                  "target_link_libraries(tw_game_core PUBLIC tw_core)\n"},
     None),
    ("a test does not list what it includes",
     {"tests/engine/core/CMakeLists.txt":
          "tw_test(tw_core_tests SOURCES runtime_test.cpp DEPS GTest::gtest)\n"},
     "tests/engine/core/CMakeLists.txt: tw_core_tests does not list tw_core"),
    ("an engine test links the game",
     {"tests/engine/core/CMakeLists.txt":
          "tw_test(tw_core_tests SOURCES runtime_test.cpp DEPS tw_core tw_game_core)\n"},
     "tests/engine/core/CMakeLists.txt: tw_core_tests links tw_game_core of game/core/, a layer "
     "above engine/"),
]


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckIncludesTest(unittest.TestCase):
    def test_cases(self):
        for name, changes, fault in CASES:
            with self.subTest(name):
                code, out = run_check({**GOOD, **changes})
                if fault is None:
                    self.assertEqual(code, 0, out)
                else:
                    self.assertEqual(code, 1, out)
                    self.assertIn(fault, out)


if __name__ == "__main__":
    unittest.main()
