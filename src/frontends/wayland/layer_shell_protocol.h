#pragma once

// The layer shell's client glue. It is C, and names a parameter "namespace", which is a
// keyword in C++.

#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client.h"
#undef namespace
