// The kind of a scene, which chooses the catalogue pair it is read and checked with. The
// numbers are what the recent-file list and the settings store.
#pragma once

#include <cstdint>

enum ClaseEscena : uint8_t { ESCENA_X3D = 0, ESCENA_QVR = 1 };
