#include "Editor/USBShowFolderLink.h"

#include "JVNet/QT/USBHotPlugFileManager.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"

#include <QMutexLocker>

cUSBShowFolderLink::cUSBShowFolderLink(cUSBHotPlugFileManager& manager)
    : mManager(manager), mSelected(std::make_shared<sSelectedFolder>())
{
    Follow(mManager.IsUSBPresent());
    // Every change of drive or presence is told by this signal, so the copy never lags a poll.
    connect(&mManager, &cUSBHotPlugFileManager::USBHotplugChanged, this, &cUSBShowFolderLink::Follow);
    std::shared_ptr<sSelectedFolder> selected = mSelected;
    SetUSBDriveFolderSource([selected] {
        QMutexLocker locker(&selected->mMutex);
        return selected->mFolder;
    });
}

cUSBShowFolderLink::~cUSBShowFolderLink()
{
    SetUSBDriveFolderSource(nullptr);
}

void cUSBShowFolderLink::Follow(bool present)
{
    // An unplugged drive has no folder to list or write: the show folders are told none.
    const QString folder = present ? mManager.GetUSBFolder() : QString();
    QMutexLocker locker(&mSelected->mMutex);
    mSelected->mFolder = folder;
}
