#pragma once

// The tween module in one include.
#include "platform/tween/alpha_target.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_driver.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tweens.h"
