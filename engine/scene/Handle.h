#pragma once
// Handles live in core so that timers can hold an owner; scene code keeps this include.
#include "engine/core/Handle.h"
