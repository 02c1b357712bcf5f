// The cell type table and the spawning of cells.
#include "cells/celltypes.h"

int cellCount = 0;
