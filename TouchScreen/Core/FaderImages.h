#pragma once

// The fader-cap images of the graphic EQ fader styles, loaded once from the program's resources at
// the sizes their names give (scripts/fader-art.py draws the art). The image manager makes the only
// one and deletes it; read-only once made, readers copy the images. A missing image stays null and
// the others load all the same.
#include <QImage>

class cFaderImages
{
public:
    static constexpr int kNumberOfImages = 15;
    // The resources, in the order of the fields below.
    static const char* const kResources[kNumberOfImages];

    cFaderImages();
    virtual ~cFaderImages() = default;

    QImage mOverview;
    QImage mFCS960Large;
    QImage mFCS960Small;
    QImage mDbx2231Large;
    QImage mDbx2231Medium;
    QImage mDbx2231Small;
    QImage mDN360Large;
    QImage mDN360Medium;
    QImage mDN360Small;
    QImage mMinorityReportLarge;
    QImage mMinorityReportMedium;
    QImage mMinorityReportSmall;
    QImage mBadScienceLarge;
    QImage mBadScienceMedium;
    QImage mBadScienceSmall;
};
