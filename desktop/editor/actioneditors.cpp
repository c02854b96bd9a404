#include "actioneditors.h"
