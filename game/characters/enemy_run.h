// enemyRun: a marker the enemy scenes carry; it has no fields and does nothing.
#pragma once

#include "engine/core/component.h"

namespace tw {

class enemyRun : public Behaviour {};

}  // namespace tw
