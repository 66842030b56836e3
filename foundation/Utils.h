#pragma once
// The foundation's shared operations, one header per topic.

#include "foundation/Errors.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Colours.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "foundation/utils/Timestamps.h"
