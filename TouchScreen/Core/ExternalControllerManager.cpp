#include "TouchScreen/Core/ExternalControllerManager.h"

#include <cstdio>

cExternalControllerManager::cExternalControllerManager(nTouchScreen::ePosition position) : mPosition(position) {}

cExternalControllerManager::~cExternalControllerManager() = default;

void cExternalControllerManager::InitialEnquiryComplete()
{
    snprintf(mControlName, sizeof(mControlName), "%s",
             mPosition == nTouchScreen::Right ? "Control Surface Right TFT Rotary" : "Control Surface Left TFT Rotary");
}

void cExternalControllerManager::ConnectWidget(QObject*, const char*, UWORD, UWORD, eControlType)
{
    // The screen's controls bind through their own drivers.
}
