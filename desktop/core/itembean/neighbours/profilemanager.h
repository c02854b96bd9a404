#pragma once

#include "../../profilemanager/profilemanager.h"
