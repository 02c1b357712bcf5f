// The input record of the tick being run.
#include "base/input.h"

InputRecord tickInput = {};
