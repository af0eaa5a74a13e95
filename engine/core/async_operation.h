// Moved to engine/base, the layer under core and platform; this name still works for code
// written against it.
#pragma once

#include "engine/base/async_operation.h"
