#pragma once

// Shared drawing helpers of the widgets, made once at start.
// A first shape: its subsystem gives it content. GUI thread; the program's
// graphics set-up owns it.
class cDrawingUtility
{
public:
    cDrawingUtility() = default;
    cDrawingUtility(const cDrawingUtility&) = delete;
    cDrawingUtility& operator=(const cDrawingUtility&) = delete;
};
