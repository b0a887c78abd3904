#pragma once

// The look of a gain-against-frequency graph: the label font with the metrics
// its users cache on first use, the margins around the labels, and the
// colours of the minor and major grid lines, the background and the labels.
// The widgets copy it; a copy takes the cached metrics and their flag along.
#include <QColor>
#include <QFont>

// A font and its cached metrics (height = ascent + descent + 1), filled by the users.
struct sFont
{
    QFont mFont;
    bool mMetricsKnown = false;
    int mAscent = 0;
    int mDescent = 0;
    int mHeight = 0;
};

struct sGraphStyleData
{
    sGraphStyleData(sFont font, int marginBeforeGainLabels, int marginAfterGainLabels, int marginAboveFreqLabels,
                    int marginBelowFreqLabels, QColor minorLineColour, QColor majorLineColour,
                    QColor backgroundColour, QColor labelColour)
        : mFont(std::move(font)),
          mMarginBeforeGainLabels(marginBeforeGainLabels),
          mMarginAfterGainLabels(marginAfterGainLabels),
          mMarginAboveFreqLabels(marginAboveFreqLabels),
          mMarginBelowFreqLabels(marginBelowFreqLabels),
          mMinorLineColour(minorLineColour),
          mMajorLineColour(majorLineColour),
          mBackgroundColour(backgroundColour),
          mLabelColour(labelColour)
    {
    }
    sGraphStyleData(const sGraphStyleData&) = default;
    sGraphStyleData& operator=(const sGraphStyleData&) = default;
    virtual ~sGraphStyleData() = default;

    sFont mFont;
    int mMarginBeforeGainLabels;
    int mMarginAfterGainLabels;
    int mMarginAboveFreqLabels;
    int mMarginBelowFreqLabels;
    QColor mMinorLineColour;
    QColor mMajorLineColour;
    QColor mBackgroundColour;
    QColor mLabelColour;
};
