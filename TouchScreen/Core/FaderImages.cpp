/*
 * Fills the image fields from the compiled-in resources when the object is constructed. Two
 * tables, the resource paths and the field addresses, are walked with one index, so their order
 * ties each picture to its field.
 */
#include "TouchScreen/Core/FaderImages.h"

#include "JVNet/Core/Trace.h"

#include <QImageReader>

#include <mutex>

// Outside any namespace, as the resources' initialisers are.
static void InitialiseFaderResources()
{
    // Later calls, from any thread, find the resources registered and do nothing.
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(faders); });
}

// Entry 3, the 21x40 dbx2231 picture, lands in mDbx2231Large, entry 3 of the constructor's table.
// A new image needs a row at the same place in both.
const char* const cFaderImages::kResources[kNumberOfImages] = {
    ":/Faders/Fader_GEQ_Overview_9x4.png",
    ":/Faders/Fader_GEQ_FCS960_21x33.png",
    ":/Faders/Fader_GEQ_FCS960_7x12.png",
    ":/Faders/Fader_GEQ_dbx2231_21x40.png",
    ":/Faders/Fader_GEQ_dbx2231_14x27.png",
    ":/Faders/Fader_GEQ_dbx2231_9x16.png",
    ":/Faders/Fader_GEQ_DN360_21x40.png",
    ":/Faders/Fader_GEQ_DN360_14x27.png",
    ":/Faders/Fader_GEQ_DN360_9x16.png",
    ":/Faders/Fader_GEQ_MinorityReport_21x30.png",
    ":/Faders/Fader_GEQ_MinorityReport_14x20.png",
    ":/Faders/Fader_GEQ_MinorityReport_9x16.png",
    ":/Faders/Fader_GEQ_BadScience_21x40.png",
    ":/Faders/Fader_GEQ_BadScience_14x27.png",
    ":/Faders/Fader_GEQ_BadScience_9x16.png",
};

cFaderImages::cFaderImages()
{
    InitialiseFaderResources();
    QImage* const images[kNumberOfImages] = {
        &mOverview,           &mFCS960Large,          &mFCS960Small,         &mDbx2231Large,
        &mDbx2231Medium,      &mDbx2231Small,         &mDN360Large,          &mDN360Medium,
        &mDN360Small,         &mMinorityReportLarge,  &mMinorityReportMedium, &mMinorityReportSmall,
        &mBadScienceLarge,    &mBadScienceMedium,     &mBadScienceSmall,
    };
    for (int index = 0; index < kNumberOfImages; ++index)
    {
        QImageReader reader(QString::fromLatin1(kResources[index]));
        // The format is told from the data itself, whatever the file's extension says.
        reader.setDecideFormatFromContent(true);
        if (!reader.read(images[index]))
        {
            DEBUG_ERR_TRACE("Fader image '%s' not loaded: %s", kResources[index], qUtf8Printable(reader.errorString()));
        }
    }
}
