#pragma once

// The records of placed plug-in actions and their updates live with the plug-in host.
#include "plugindef.h"
