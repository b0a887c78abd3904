#pragma once

// The input channel's pick-off points by their display names, in the order the direct output's
// source choices list them. Constant-initialised; any thread.
#include "StageBox/Core/FPGAInputProc.h"

#include <QList>
#include <QStringList>

struct sInputSourcePointName
{
    eInputChannelSourcePoint mPoint;
    const char* mName;
};

inline constexpr sInputSourcePointName INPUT_SOURCE_POINT_NAMES[] = {
    {INPUT_SOURCE_POST_PREAMP, "Post Preamp"},     {INPUT_SOURCE_POST_LPF, "Post LPF"},
    {INPUT_SOURCE_POST_GATE, "Post Gate"},         {INPUT_SOURCE_POST_INS_A_RET, "Post Ins A Ret"},
    {INPUT_SOURCE_POST_PEQ, "Post PEQ"},           {INPUT_SOURCE_POST_COMP, "Post Comp"},
    {INPUT_SOURCE_POST_INS_B_RET, "Post Ins B Ret"}, {INPUT_SOURCE_POST_DELAY, "Post Delay"},
};

// The names and the points in table order, as a list box takes its rows.
QStringList InputSourcePointTexts();
QList<eInputChannelSourcePoint> InputSourcePoints();
