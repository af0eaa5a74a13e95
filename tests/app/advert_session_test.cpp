// Twenty minutes of the game as the autopilot plays it, adverts on: the full-screen adverts keep
// to the family rules, whatever the moments at which the game asks for one.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/support/temp_folder.h"

namespace tw::test {
namespace {

// The simulated seconds stamped on a trace line ("[  12.34] ...").
double stampOf(const std::string& line) {
    return std::stod(line.substr(1, line.find(']') - 1));
}

TEST(AdvertSessionTest, TwentyMinutesOfPlayShowFourFullScreenAdvertsAtMostKeptApart) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directory(data);
    // No feed server: a closed port on this machine, so nothing leaves it.
    const ProgramRun run =
        runTidewatch({"--headless", "--trace", "--max-seconds", "1200", "--feed-url",
                      "http://127.0.0.1:9/feed", "--data-dir", data.string()},
                     folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<double> adverts;
    bool rateUsShowing = false;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        if (line.find("popup shown: rateUsPopup") != std::string::npos) rateUsShowing = true;
        // The prompt goes with an answer, or with its scene.
        for (const char* gone :
             {"button pressed: RateBtn", "button pressed: NotRateBtn", "scene loaded: "}) {
            if (line.find(gone) != std::string::npos) rateUsShowing = false;
        }
        if (line.find("advert shown: full screen") == std::string::npos) continue;
        adverts.push_back(stampOf(line));
        EXPECT_FALSE(rateUsShowing) << "an advert together with the rate-us prompt: " << line;
        EXPECT_NE(line.find("not picked for the player"), std::string::npos)
            << "the player accepted the policy only: " << line;
    }
    std::cout << "adverts: " << adverts.size() << " full-screen adverts in 20 minutes\n";
    ASSERT_FALSE(adverts.empty()) << "the wins ask for adverts: some show\n" << run.out;
    EXPECT_LE(adverts.size(), 4u) << run.out;
    EXPECT_GE(adverts.front(), 180.0) << "none in the first three minutes";
    for (std::size_t i = 1; i < adverts.size(); ++i)
        EXPECT_GE(adverts[i] - adverts[i - 1], 185.0) << "three minutes after the last one closed";
}

}  // namespace
}  // namespace tw::test
