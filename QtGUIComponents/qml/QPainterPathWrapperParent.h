#pragma once

// What a lazy path wrapper asks to rebuild its path: the back end that owns
// the data a curve is drawn from. Called on the GUI thread, when QML reads a
// path that was marked dirty; the owner keeps the wrapper alive.
#include <QPainterPath>

class QPainterPathWrapperParent
{
public:
    virtual ~QPainterPathWrapperParent() = default;

    virtual QPainterPath GetPainterPath() = 0;
};
