#include "TouchScreen/Core/ExternalControllerManager.h"

cExternalControllerManager::cExternalControllerManager(nTouchScreen::ePosition position) : mPosition(position) {}

cExternalControllerManager::~cExternalControllerManager() = default;

void cExternalControllerManager::ConnectWidget(QObject*, const char*, UWORD, UWORD, eControlType)
{
    // No hardware control to link to yet.
}

void cExternalControllerManager::DisconnectWidget(QObject*) {}

void cExternalControllerManager::WidgetDriverDeleted(QObject*) {}
