// The cell type table and the spawning of cells.
#pragma once

// Live cells, the final cell included; wave ends watch it fall below 1.
extern int cellCount;
