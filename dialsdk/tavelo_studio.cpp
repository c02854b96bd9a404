#include "tavelo_studio_export.h"
