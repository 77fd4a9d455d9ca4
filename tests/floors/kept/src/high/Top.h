#pragma once
#include "low/Base.h"
#include "high/Other.h"
