// Angles are kept in whole or fractional degrees. The game turns them into
// radians with pi taken as 3.14159, and every such conversion goes through
// these constants so that the rounding is the same everywhere.
#pragma once

constexpr double PI_ROUNDED = 3.14159;
// 3.14159 / 180, rounded as the game has always written it.
constexpr double DEGREES_TO_RADIANS = 0.01745328;
// The same factor in single precision, for the conversions done in float.
constexpr float DEGREES_TO_RADIANS_F = (float)DEGREES_TO_RADIANS;
constexpr double RADIANS_TO_DEGREES = 180 / PI_ROUNDED;
static_assert(DEGREES_TO_RADIANS_F == 0.01745328f, "one rounding of the factor");
constexpr double degreesToRadians(double degrees) { return degrees * DEGREES_TO_RADIANS; }

// The membrane's ring works with pi itself: a point's direction must map back
// onto the point it came from.
constexpr double PI_EXACT = 3.14159265358979323846;
constexpr double EXACT_DEGREES_TO_RADIANS = PI_EXACT / 180;
