/*
 * Hands the parent to the base, which claims C++ ownership.
 */
#include "Common/TouchScreen/UIManagers/MultiChannelEmptyStripBackend.h"

cMultiChannelEmptyStripBackend::cMultiChannelEmptyStripBackend(QObject* parent) : cMultiChannelStripBackEnd(parent) {}
