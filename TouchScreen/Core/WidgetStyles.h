#pragma once

// The tab and channel-strip styles that the touch-screen forms share. Each is
// made by its first user with the fonts and scale of that moment and kept;
// Reset deletes them all (the touch-screen font manager does, when its fonts
// go), so that the next user makes them again. GUI thread only.
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidgetStyle.h"
#include "QtGUIComponents/Widgets/TabWidgetStyle.h"

class cTabWidgetStyles
{
public:
    cTabWidgetStyles() = delete;

    // Deletes each style that exists, in the order below, and clears its pointer.
    static void Reset();

    static sTabWidgetStyle* mFreeTabWidgetStyle;
    static sTabWidgetStyle* mFreeFixedWidthTabWidgetStyle;
    static sTabWidgetStyle* mTitleTabWidgetStyle;
    static sTabWidgetStyle* mGangingTitleTabWidgetStyle;
    static sTabWidgetStyle* mMainTabWidgetStyle;
    static sTabWidgetStyle* mSubTabWidgetStyle;
    static sTabWidgetStyle* mMainFixedWidthTabWidgetStyle;
    static sTabWidgetStyle* mTopEdgeTabWidgetStyle;
    static sTabWidgetStyle* mLeftEdgeTabWidgetStyle;
    static sTabWidgetStyle* mGangingLeftEdgeTabWidgetStyle;
    static sTabWidgetStyle* mTopEdgeShortTabWidgetStyle;
    static sTabWidgetStyle* mBottomEdgeShortTabWidgetStyle;
    static sTabWidgetStyle* mAMMTabWidgetStyle;
};

class cChannelStripWidgetStyles
{
public:
    cChannelStripWidgetStyles() = delete;

    // Deletes each style that exists, in the order below, and clears its pointer.
    static void Reset();

    static sChannelStripWidgetStyle* mDefaultChannelStripWidgetStyle;
    static sChannelStripWidgetStyle* mAMMChannelStripWidgetStyle;
    static sChannelStripWidgetStyle* mUSBAudioChannelStripWidgetStyle;
    static sChannelStripWidgetStyle* mGangMemberChannelStripWidgetStyle;
    static sChannelStripWidgetStyle* mChannelStripWithMetersChannelStripWidgetStyle;
    static sChannelStripWidgetStyle* mStripLayoutTargetSlotChannelStripWidgetStyle;
};
