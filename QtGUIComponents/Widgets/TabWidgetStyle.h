#pragma once

// The look and sizes of a tab bar, its tabs and the pane beside it. Styles
// are made once by the forms and live for the program; widgets keep a pointer
// and never copy or free one. The pixel sizes are stored scaled for the screen.
#include "QtGUIComponents/FontManager.h"

#include "JVNet/Core/Types.h"

#include <QString>

struct sTabWidgetStyle
{
    static constexpr int kHorizontal = 1;
    static constexpr int kVertical = 2;

    // The three sizes and the pane margin are given unscaled.
    sTabWidgetStyle(QString name, QString firstTabKind, QString lastTabKind, sFontStyle inactiveTextStyle,
                    sFontStyle activeTextStyle, sFontStyle highlightedTextStyle, UWORD tabLength, UWORD spacing,
                    UWORD crossMargin, int keepBarLength, int orientation, QString paneStyle, UBYTE paneMargin);

    bool IsHorizontal() const { return mOrientation == kHorizontal; }

    // The first word of the tab background styles.
    QString mName;
    QString mFirstTabKind;
    QString mLastTabKind;
    sFontStyle mInactiveTextStyle;
    sFontStyle mActiveTextStyle;
    sFontStyle mHighlightedTextStyle;
    // Along the bar; 0 lets the tabs size themselves.
    UWORD mTabLength;
    UWORD mSpacing;
    UWORD mCrossMargin;
    // Non-zero: the bar never fixes its own length.
    int mKeepBarLength;
    int mOrientation;
    // "TRANSPARENT_PANE" draws no pane at all.
    QString mPaneStyle;
    int mPaneMargin;
};
