/*
 * Adds divergence and the LCR mode to the plain main cell. Link and DestroyDrivers handle the base
 * controls first, then these two, whose parameters come from the table the 5.1 cell also uses; the
 * surround and level numbers Find returns are not needed here.
 */
#include "TouchScreen/Forms/Routing/RoutingSendDataLCRPlus.h"

#include "TouchScreen/Forms/Routing/RoutingSendDataImage.h"

cRoutingSendDataLCRPlus::cRoutingSendDataLCRPlus(const char* name, cChannel* channel,
                                                 cRoutingType::eRoutingType type, QObject* parent)
    : cRoutingSendData(name, channel, type, parent)
{
    mDivergence = new cQtSignalSlotContinuousControllerDriver(ControlName("Routing Divergence %s %d %s").c_str(), 0,
                                                              kMaximumPosition, false, kReadDivider, this);
    mLCRMode = new cQtListBoxBackend<eLCRMode>(ControlName("Routing LCR Mode %s %d %s").c_str(),
                                               nRoutingImage::LCRModeTexts(), nRoutingImage::LCRModeValues(), this);
}

cRoutingSendDataLCRPlus::~cRoutingSendDataLCRPlus()
{
    delete mDivergence;
    delete mLCRMode;
}

void cRoutingSendDataLCRPlus::Link(cChannel* linked, UBYTE remove)
{
    cRoutingSendData::Link(linked, remove);
    sRoutingImageParameters parameters;
    const char* object = nullptr;
    // A strip type without an image keeps its plain controls, linked just above, and leaves these
    // two alone.
    if (linked == nullptr || !nRoutingImage::Find(ImageChannel(linked), parameters, object))
    {
        return;
    }
    // As nothing is cached, link and unlink must be given the same channel to reach the same
    // parameters.
    mDivergence->Link(object, parameters.mDivergence, remove, true);
    mLCRMode->Link(object, parameters.mLCRMode, remove, 1);
}

void cRoutingSendDataLCRPlus::DestroyDrivers()
{
    cRoutingSendData::DestroyDrivers();
    mLCRMode->DestroyDriver();
    mDivergence->DestroyDriver();
}
