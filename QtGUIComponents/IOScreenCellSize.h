#pragma once

// The cell size of the I/O screens in pixels: 80 until the editor sets it at start-up from its
// screen scale (50 per step); the pinch-zoom item takes it as its initial snapping cell. Written
// once by the editor's start on the GUI thread before any page exists, read on the GUI thread.
class cIOScreenCellSize
{
public:
    cIOScreenCellSize() = delete;

    static inline int mIOScreenCellSize = 80;
};
