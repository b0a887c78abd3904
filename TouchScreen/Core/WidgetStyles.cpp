/*
 * Defines the shared style pointers and the two Reset methods that empty them. Each Reset lists
 * the addresses of its class's pointers in a local array and passes it to one template, which
 * deletes the styles and nulls the pointers. Nothing here makes a style, and a copy of a pointer
 * taken before a Reset dangles after it.
 */
#include "TouchScreen/Core/WidgetStyles.h"

#include <cstddef>

namespace
{
// Takes the addresses of the static pointers, not the styles, so that it can clear the statics
// themselves. The length is deduced from the array and cannot disagree with it.
template <class tStyle, size_t tCount>
void DeleteAll(tStyle** const (&styles)[tCount])
{
    for (tStyle** const style : styles)
    {
        // Deleting null does nothing, so a style that was never made needs no test, and a second
        // Reset in a row finds only nulls.
        delete *style;
        *style = nullptr;
    }
}
} // namespace

sTabWidgetStyle* cTabWidgetStyles::mFreeTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mFreeFixedWidthTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mTitleTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mGangingTitleTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mMainTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mSubTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mMainFixedWidthTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mTopEdgeTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mLeftEdgeTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mGangingLeftEdgeTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mTopEdgeShortTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mBottomEdgeShortTabWidgetStyle = nullptr;
sTabWidgetStyle* cTabWidgetStyles::mAMMTabWidgetStyle = nullptr;

void cTabWidgetStyles::Reset()
{
    // A new static must be added here as well: one left out would survive Reset with its old fonts
    // and scale.
    sTabWidgetStyle** const styles[] = {
        &mFreeTabWidgetStyle,           &mFreeFixedWidthTabWidgetStyle, &mTitleTabWidgetStyle,
        &mGangingTitleTabWidgetStyle,   &mMainTabWidgetStyle,           &mSubTabWidgetStyle,
        &mMainFixedWidthTabWidgetStyle, &mTopEdgeTabWidgetStyle,        &mLeftEdgeTabWidgetStyle,
        &mGangingLeftEdgeTabWidgetStyle, &mTopEdgeShortTabWidgetStyle,  &mBottomEdgeShortTabWidgetStyle,
        &mAMMTabWidgetStyle,
    };
    DeleteAll(styles);
}

sChannelStripWidgetStyle* cChannelStripWidgetStyles::mDefaultChannelStripWidgetStyle = nullptr;
sChannelStripWidgetStyle* cChannelStripWidgetStyles::mAMMChannelStripWidgetStyle = nullptr;
sChannelStripWidgetStyle* cChannelStripWidgetStyles::mUSBAudioChannelStripWidgetStyle = nullptr;
sChannelStripWidgetStyle* cChannelStripWidgetStyles::mGangMemberChannelStripWidgetStyle = nullptr;
sChannelStripWidgetStyle* cChannelStripWidgetStyles::mChannelStripWithMetersChannelStripWidgetStyle = nullptr;
sChannelStripWidgetStyle* cChannelStripWidgetStyles::mStripLayoutTargetSlotChannelStripWidgetStyle = nullptr;

void cChannelStripWidgetStyles::Reset()
{
    sChannelStripWidgetStyle** const styles[] = {
        &mDefaultChannelStripWidgetStyle,
        &mAMMChannelStripWidgetStyle,
        &mUSBAudioChannelStripWidgetStyle,
        &mGangMemberChannelStripWidgetStyle,
        &mChannelStripWithMetersChannelStripWidgetStyle,
        &mStripLayoutTargetSlotChannelStripWidgetStyle,
    };
    DeleteAll(styles);
}
