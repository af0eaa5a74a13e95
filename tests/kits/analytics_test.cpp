#include "kits/analytics/analytics_sdk.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kit_fixture.h"

namespace tw::test {
namespace {

std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(Analytics, OneLinePerEventThatSurvivesARestart) {
    const TempFolder folder;
    std::filesystem::path file;
    for (int run = 0; run < 2; ++run) {
        Runtime rt(RuntimeTest::makeDef(folder.path()));
        auto& sdk = rt.system<AnalyticsSdk>();
        sdk.designEvent("early", 1);  // before initialisation: dropped
        sdk.initialize();
        sdk.initialize();
        sdk.designEvent("eventName", 50);
        sdk.designEvent("odd \"name\"\nwith a break", 2.5f);
        file = sdk.path();
    }
    std::vector<nlohmann::json> lines = readLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "eventName");
    EXPECT_EQ(lines[0]["value"], 50);
    EXPECT_EQ(lines[1]["name"], "odd \"name\"\nwith a break");
    EXPECT_EQ(lines[2]["name"], "eventName");
    for (const auto& l : lines)
        EXPECT_EQ(l.size(), 3u);  // event, name, value: no identifiers
}

}  // namespace
}  // namespace tw::test
