#include "kits/analytics/analytics_sdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"

namespace tw {

AnalyticsSdk::AnalyticsSdk(Runtime& runtime) : path_(runtime.dataFolder() / "analytics.jsonl") {}

void AnalyticsSdk::initialize() {
    if (file_.is_open()) return;
    if (!ensureFolder(path_.parent_path())) {
        log::error("analytics: cannot make the folder of " + path_.string());
        return;
    }
    file_.open(path_, std::ios::app | std::ios::binary);
    if (!file_) log::error("analytics: cannot open " + path_.string());
}

void AnalyticsSdk::designEvent(std::string_view name, float value) {
    if (!file_.is_open()) {
        log::info("analytics: event before initialisation dropped");
        return;
    }
    nlohmann::json line = {{"event", "design"}, {"name", std::string(name)}, {"value", value}};
    // dump() escapes control characters, so one event is always one line.
    file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    file_.flush();
    if (!file_) log::error("analytics: writing to " + path_.string() + " failed");
}

}  // namespace tw
