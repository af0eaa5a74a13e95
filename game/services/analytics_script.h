// AnalyticsScript: starts the analytics SDK when its scene starts and sends the one start-up
// design event, "eventName" with the value 50.
#pragma once

#include "engine/core/component.h"

namespace tw {

class AnalyticsScript : public Behaviour {
public:
    void start() override;
};

}  // namespace tw
