#pragma once

// The library manager page's back end ("LibraryManagerFormBackend" in "Forms.Setup.Memory.Libraries"
// 1.0): the user's internal (SBC) and USB libraries, with rename, delete, copy between the two and,
// in the editor, upload and download. Every operation goes to a library manager client, which
// answers rename and copy at once; its list changes arrive queued. Made by the memory page (or the
// editor after the login) as its Qt child; GUI thread only, no lock; the client is not owned.
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/qml/LibraryKeyHolder.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class cUSBHotPlugFileManager;

class cLibraryManagerFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(int maxLengthLibraryName READ GetMaxLengthLibraryName CONSTANT)
    Q_PROPERTY(bool usbKeyInserted READ IsUSBKeyInserted WRITE setUSBKeyInserted NOTIFY usbKeyInsertedChanged)
    Q_PROPERTY(QQmlObjectListModel<cLibraryKeyHolder>* sbcLibrariesModel READ GetSBCLibrariesModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cLibraryKeyHolder>* usbLibrariesModel READ GetUSBLibrariesModel CONSTANT)
    Q_PROPERTY(int sbcSelectedLibraryIndex READ GetSBCSelectedLibraryIndex WRITE setSBCSelectedLibraryIndex NOTIFY
                   sbcSelectedLibraryIndexChanged)
    Q_PROPERTY(int usbSelectedLibraryIndex READ GetUSBSelectedLibraryIndex WRITE setUSBSelectedLibraryIndex NOTIFY
                   usbSelectedLibraryIndexChanged)
    // Whether the current user may manage libraries; the page enables its buttons by it.
    Q_PROPERTY(bool havePermission READ HavePermission NOTIFY havePermissionChanged)
public:
    static constexpr int kMaxLengthLibraryName = 18;

    // usb null: the registered "USB Hotplug File Manager", if any.
    cLibraryManagerFormBackend(const cControlData& controlData, cLibraryManagerClient* client, QObject* parent,
                               cUSBHotPlugFileManager* usb = nullptr);

    // It makes no drivers.
    void DestroyDrivers() {}

    int GetMaxLengthLibraryName() const { return kMaxLengthLibraryName; }
    bool IsUSBKeyInserted() const { return mUSBKeyInserted; }
    QQmlObjectListModel<cLibraryKeyHolder>* GetSBCLibrariesModel() const { return mSBCLibrariesModel; }
    QQmlObjectListModel<cLibraryKeyHolder>* GetUSBLibrariesModel() const { return mUSBLibrariesModel; }
    int GetSBCSelectedLibraryIndex() const { return mSBCSelectedLibraryIndex; }
    int GetUSBSelectedLibraryIndex() const { return mUSBSelectedLibraryIndex; }
    bool HavePermission() const;

    // A name a library may take as a file name: not empty, at most 18 characters, not "." or "..",
    // no '/', '\', ':', NUL or control character.
    static bool IsUsableLibraryName(const QString& name);

    Q_INVOKABLE void renameLibrary(cLibraryKeyHolder* Lib, QString LibraryName);
    Q_INVOKABLE void deleteLibrary(cLibraryKeyHolder* Lib);
    Q_INVOKABLE bool isLibraryUnique(cLibraryKeyHolder* Lib, QString LibraryName) const;
    Q_INVOKABLE bool isLibraryUniqueAtLocation(cLibraryKeyHolder* Lib, nLibrary::eLocation Location) const;
    Q_INVOKABLE void copyLibrary(cLibraryKeyHolder* Lib, nLibrary::eLocation Destination);
    Q_INVOKABLE void uploadLibrary(cLibraryKeyHolder* Lib);
    Q_INVOKABLE void downloadLibrary(cLibraryKeyHolder* Lib);

public slots:
    void setUSBKeyInserted(bool Inserted);
    void setSBCSelectedLibraryIndex(int Index);
    void setUSBSelectedLibraryIndex(int Index);
    void RefreshLibraryLists(nLibrary::eLocation Location);
    void USBHotplugChanged(bool USBPresent);

signals:
    void renameResultSignal(cLibraryManagerClient::eLibraryReNameResult Result);
    void copyResultSignal(cLibraryManagerClient::eLibraryCopyResult Result);
    void usbKeyInsertedChanged(bool usbKeyInserted);
    void sbcSelectedLibraryIndexChanged(int sbcSelectedLibraryIndex);
    void usbSelectedLibraryIndexChanged(int usbSelectedLibraryIndex);
    void adjustSBCSelectedLibraryIndex(int libraryIndex);
    void adjustUSBSelectedLibraryIndex(int libraryIndex);
    void havePermissionChanged();

private:
    void RefreshSBCLibraryList();
    void RefreshUSBLibraryList();
    QList<sLibraryKey> SortedLibraries(nLibrary::eLocation location) const;
    // Fills a model with the keys of one location (any when location is invalid), keeping the
    // selected library selected; the index the page is asked to select.
    static int Rebuild(QQmlObjectListModel<cLibraryKeyHolder>* model, const QList<sLibraryKey>& libraries,
                       nLibrary::eLocation only, int selected);
    // Traced and false for a user without the library manager permission, or without a client.
    bool Permitted(const char* action) const;

    bool mUSBKeyInserted = false;
    QQmlObjectListModel<cLibraryKeyHolder>* mSBCLibrariesModel = nullptr;
    int mSBCSelectedLibraryIndex = -1;
    QQmlObjectListModel<cLibraryKeyHolder>* mUSBLibrariesModel = nullptr;
    int mUSBSelectedLibraryIndex = -1;
    QPointer<cLibraryManagerClient> mLibraryManagerClient;
    QPointer<cUSBHotPlugFileManager> mUSB;
};
