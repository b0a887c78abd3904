/*
 * Builds a style record, scaling its three sizes and the pane margin for the screen once, so that
 * users of the stored values must not scale them again.
 */
#include "QtGUIComponents/Widgets/TabWidgetStyle.h"

#include "QtGUIComponents/Widgets/ScreenScaling.h"

namespace
{
// The cast drops the fraction: at a factor of 1.5, 5 becomes 7. Zero stays zero, which keeps a tab
// length of 0 meaning that tabs size themselves.
int Scaled(int value)
{
    return int(cScreenScaling::GetScalingFactor() * value);
}
} // namespace

sTabWidgetStyle::sTabWidgetStyle(QString name, QString firstTabKind, QString lastTabKind,
                                 sFontStyle inactiveTextStyle, sFontStyle activeTextStyle,
                                 sFontStyle highlightedTextStyle, UWORD tabLength, UWORD spacing, UWORD crossMargin,
                                 int keepBarLength, int orientation, QString paneStyle, UBYTE paneMargin)
    : mName(name), mFirstTabKind(firstTabKind), mLastTabKind(lastTabKind), mInactiveTextStyle(inactiveTextStyle),
      mActiveTextStyle(activeTextStyle), mHighlightedTextStyle(highlightedTextStyle), mTabLength(UWORD(Scaled(tabLength))),
      mSpacing(UWORD(Scaled(spacing))), mCrossMargin(UWORD(Scaled(crossMargin))), mKeepBarLength(keepBarLength),
      mOrientation(orientation), mPaneStyle(paneStyle), mPaneMargin(Scaled(paneMargin))
{
}
