// The giant cell of the last story level.
#pragma once

struct GameObject;

// The final cell while it lives; none otherwise.
extern GameObject* finalCell;
