#pragma once

// The drawing scale factor every painter multiplies its lengths by: the editor sets it once at
// start, before anything is painted (and its launcher when the user rescales); painters only
// read it.
extern double gScaleFactor;
