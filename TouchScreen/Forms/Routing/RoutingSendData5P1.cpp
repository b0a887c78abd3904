/*
 * Gives a 5.1 main cell its image controls on top of those of the plain cell. The constructor
 * names and ranges the drivers, Link gets a mixer name and six parameter numbers from
 * nRoutingImage::Find and passes them on, and DestroyDrivers lets go of the lot. Both run the base
 * version first, so the plain controls are handled even where the channel has no image.
 */
#include "TouchScreen/Forms/Routing/RoutingSendData5P1.h"

#include "TouchScreen/Forms/Routing/RoutingSendDataImage.h"

cRoutingSendData5P1::cRoutingSendData5P1(const char* name, cChannel* channel, cRoutingType::eRoutingType type,
                                         QObject* parent)
    : cRoutingSendData(name, channel, type, parent)
{
    mSurroundX = new cQtSignalSlotContinuousControllerDriver(ControlName("Routing Surround X %s %d %s").c_str(), 0,
                                                             kMaximumPosition, false, kReadDivider, this);
    mSurroundY = new cQtSignalSlotContinuousControllerDriver(ControlName("Routing Surround Y %s %d %s").c_str(), 0,
                                                             kMaximumPosition, false, kReadDivider, this);
    mDivergence = new cQtSignalSlotContinuousControllerDriver(ControlName("Routing Divergence %s %d %s").c_str(), 0,
                                                              kMaximumPosition, false, kReadDivider, this);
    mLFE = new cQtSignalSlotContinuousControllerDriver(ControlName("Routing LFE %s %d %s").c_str(), kMinimumLevel,
                                                       kMaximumLevel, true, kReadDivider, this);
    // Shares the lower limit of the LFE level but has its own maximum, 0x8000.
    mNonLFE = new cQtSignalSlotContinuousControllerDriver(ControlName("Routing Non LFE %s %d %s").c_str(),
                                                          kMinimumLevel, kMaximumNonLFELevel, true, kReadDivider, this);
    mLCRMode = new cQtListBoxBackend<eLCRMode>(ControlName("Routing LCR Mode %s %d %s").c_str(),
                                               nRoutingImage::LCRModeTexts(), nRoutingImage::LCRModeValues(), this);
}

cRoutingSendData5P1::~cRoutingSendData5P1()
{
    // Deleting a child takes it off its QObject parent's list, so the base destructor does not
    // delete it again.
    delete mSurroundX;
    delete mSurroundY;
    delete mDivergence;
    delete mLFE;
    delete mNonLFE;
    delete mLCRMode;
}

void cRoutingSendData5P1::Link(cChannel* linked, UBYTE remove)
{
    cRoutingSendData::Link(linked, remove);
    sRoutingImageParameters parameters;
    const char* object = nullptr;
    // ImageChannel returns the cell's own channel unless the type is Input, so Find's null test
    // would not catch a null linked.
    if (linked == nullptr || !nRoutingImage::Find(ImageChannel(linked), parameters, object))
    {
        return;
    }
    // The numbers are worked out on each call, not kept, so an unlink has to name the same channel
    // as the link did.
    mSurroundX->Link(object, parameters.mSurroundX, remove, true);
    mSurroundY->Link(object, parameters.mSurroundY, remove, true);
    mLCRMode->Link(object, parameters.mLCRMode, remove, 1);
    mDivergence->Link(object, parameters.mDivergence, remove, true);
    mLFE->Link(object, parameters.mLFE, remove, true);
    mNonLFE->Link(object, parameters.mNonLFE, remove, true);
}

void cRoutingSendData5P1::DestroyDrivers()
{
    cRoutingSendData::DestroyDrivers();
    mSurroundX->DestroyDriver();
    mSurroundY->DestroyDriver();
    mDivergence->DestroyDriver();
    mLFE->DestroyDriver();
    mNonLFE->DestroyDriver();
    mLCRMode->DestroyDriver();
}
