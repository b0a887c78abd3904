#pragma once

// Scene numbers: 0..499 are stored scenes (shown as 1..500); the rest are the
// special scenes of the scene managers.
#include "JVNet/Core/Types.h"

namespace sSceneNumber
{
constexpr UWORD kNumberOfScenes = 500;
constexpr UWORD CURRENT_SETTINGS = 0xFFFE; // -2
constexpr UWORD UNDO_SCENE = 0xFFFD;       // -3
constexpr UWORD COPY_BUFFER = 0xFFFC;      // -4
constexpr UWORD UPDATE_BASE = 0xFFFB;      // -5
constexpr UWORD PREVIEW_SCENE = 0xFFFA;    // -6
constexpr UWORD LOOPBACK_SCENE = 501;
constexpr UWORD NO_SCENE = 0xFFFF;

inline bool IsStoredScene(UWORD scene)
{
    return scene < kNumberOfScenes;
}
} // namespace sSceneNumber
