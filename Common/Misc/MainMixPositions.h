#pragma once

// The positions of the main-mix buses and their labels: the part name of a main channel in the
// touch-screen channel model, and what the GUI project layer's "Main (%1)" and "1 (%1)" texts are
// built around. "LR" and "sLR" name a linked left/right pair, the one-sided labels the buses apart.
// Constants; read from any thread.

enum eMainMixPosition
{
    MAIN_MIX_POSITION_LR,
    MAIN_MIX_POSITION_L,
    MAIN_MIX_POSITION_R,
    MAIN_MIX_POSITION_M,     // the third main bus of LR+M
    MAIN_MIX_POSITION_MSUM,  // the third main bus of LR+MSum; its label writes a lower-case "s"
    MAIN_MIX_POSITION_C,     // L C R, L C R + and 5.1
    MAIN_MIX_POSITION_LFE,   // 5.1
    MAIN_MIX_POSITION_SLR,   // 5.1, surround pair linked
    MAIN_MIX_POSITION_SL,
    MAIN_MIX_POSITION_SR,
    NUMBER_OF_MAIN_MIX_POSITIONS,
};

inline constexpr const char* kMainMixPositionLabels[NUMBER_OF_MAIN_MIX_POSITIONS] = {
    "LR", "L", "R", "M", "Msum", "C", "LFE", "sLR", "sL", "sR",
};
