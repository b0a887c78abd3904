#pragma once

// The high-DPI factor Qt applies to the primary screen, read through Qt's private scaling
// interface, which only this file names. Any thread once the application exists.

// The factor of the primary screen; 1 without a screen.
double PrimaryScreenHighDpiFactor();
// The device pixel ratio of the primary screen; 1 without a screen.
double PrimaryScreenDevicePixelRatio();
