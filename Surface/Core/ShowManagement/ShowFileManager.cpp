#include "Surface/Core/ShowManagement/ShowFileManager.h"

cShowFileManager::cShowFileManager(bool local, QObject* parent) : QObject(parent), mLocal(local)
{
}

void cShowFileManager::DestroyDrivers()
{
    mDriversDestroyed.store(true);
}

void cShowFileManager::NewMixerConfiguration(bool)
{
    // A recall starts nowhere yet, so none waits for this configuration.
}

void cShowFileManager::NewInputConfiguration()
{
}
