#pragma once

// Tells the show folders which USB drive is selected: the hot-plug manager's
// drive folder while that drive is present, and no folder while it is
// unplugged or none is chosen. Made by the application beside the manager
// on the GUI thread, where the manager's signal reaches it; deleted before
// the manager. The show folders may ask from any thread: the folder they
// read is a copy under a mutex of its own (a leaf), shared with the source
// they call, so a call still running when this goes reads it safely.
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

class cUSBHotPlugFileManager;

class cUSBShowFolderLink : public QObject
{
public:
    explicit cUSBShowFolderLink(cUSBHotPlugFileManager& manager);
    ~cUSBShowFolderLink() override;

    cUSBShowFolderLink(const cUSBShowFolderLink&) = delete;
    cUSBShowFolderLink& operator=(const cUSBShowFolderLink&) = delete;

private:
    struct sSelectedFolder
    {
        QMutex mMutex;
        QString mFolder;
    };

    void Follow(bool present);

    cUSBHotPlugFileManager& mManager;
    std::shared_ptr<sSelectedFolder> mSelected;
};
