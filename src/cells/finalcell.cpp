// The giant cell of the last story level.
#include "cells/finalcell.h"

GameObject* finalCell = nullptr;
