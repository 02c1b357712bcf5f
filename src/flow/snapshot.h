// Snapshots: the whole game (world, menu, settings) as bytes and back, so a
// game can be left and continued in a later run, and a recording can be
// entered at any of its key frames. The format is versioned and checked (a
// damaged or foreign file is refused with a reason, never trusted), compact
// (the terrain is kept as what differs from the level's tiled map, the whole
// compressed) and depth-free (colours as channels), so a snapshot made at one
// colour depth comes back at another.
#pragma once

#include <cstdint>
#include <string>

#include "flow/game_state.h"

// 2: objects keep their half-size (the object record grew by two fields).
constexpr uint16_t SNAPSHOT_FORMAT_VERSION = 2;
// Limits that keep a damaged file from asking for much: the file, the
// unpacked payload, the objects and the menu items.
constexpr uint32_t SNAPSHOT_MAX_FILE_BYTES = 32u << 20;
constexpr uint32_t SNAPSHOT_MAX_PAYLOAD_BYTES = 64u << 20;
constexpr uint32_t SNAPSHOT_MAX_OBJECTS = 1u << 20;
constexpr uint32_t SNAPSHOT_MAX_MENU_ITEMS = 1024;

std::string encodeSnapshot(const GameState& state);
// Empty when `bytes` begin as a snapshot of this format does (its mark and
// version), else why not: the check a file passes before it is offered to
// be continued, and the first of decodeSnapshot's.
std::string snapshotHeaderProblem(const std::string& bytes);
// False, with a one-line reason in `error`, for anything that is not a
// whole, well-formed snapshot of this format; `state` is then left alone.
bool decodeSnapshot(const std::string& bytes, GameState& state, std::string& error);

// The baselines kept for the terrain (one tiled organ map per map and depth)
// go; the next snapshot of a level makes its own anew, as the first does.
void forgetTerrainBaselines();

// A payload packed as a snapshot (header, checksum, deflated), and the
// payload of a snapshot unpacked without any check: what tests use to reach
// past the checksum to the checks of the fields.
std::string unpackSnapshot(const std::string& bytes);
std::string packSnapshot(const std::string& payload);
