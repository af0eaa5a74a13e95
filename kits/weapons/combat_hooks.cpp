/*
 * Stores and finds the run's hooks; without a runtime or a registration, callers get one shared
 * do-nothing instance.
 */
#include "kits/weapons/combat_hooks.h"

namespace tw {

void Combat::setHooks(std::shared_ptr<CombatHooks> hooks) {
    runtime().system<Combat>().hooks_ = std::move(hooks);
}

CombatHooks& Combat::hooks() {
    static CombatHooks defaults;
    if (!Runtime::exists()) return defaults;
    Combat& self = runtime().system<Combat>();
    return self.hooks_ ? *self.hooks_ : defaults;
}

}  // namespace tw
