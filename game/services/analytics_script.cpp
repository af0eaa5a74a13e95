/*
 * Initialises the SDK before sending, since the event goes through that same system object.
 */
#include "game/services/analytics_script.h"

#include "engine/core/runtime.h"
#include "kits/analytics/analytics_sdk.h"

namespace tw {

void AnalyticsScript::start() {
    AnalyticsSdk& sdk = runtime().system<AnalyticsSdk>();
    sdk.initialize();
    sdk.designEvent("eventName", 50);
}

}  // namespace tw
