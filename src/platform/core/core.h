#pragma once

// The engine core in one include.
#include "platform/core/application.h"
#include "platform/core/behaviour.h"
#include "platform/core/clock.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/core/transform.h"
