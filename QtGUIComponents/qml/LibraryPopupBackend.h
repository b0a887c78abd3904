#pragma once

// The back end of one page's library popup ("LibraryPopupBackend" in "Trelon" 1.0): the libraries
// of one type from the library manager client, as holders sorted by location and name; the
// channel selected on its screen while libraries of its type apply to it; and the store,
// overwrite, recall and delete commands, with the net-object names of the channel's blocks, handed
// to the client, which does the work. Each command needs the current user's LIBRARY permission, a
// recall also the one getRecallPermission names; a name to store is 1 to 18 characters without
// '/', '\\' or control characters and is not "." or "..". A refusal is traced and does nothing.
// Made by its page with the screen's control data and the page as parent; the models are its
// children. GUI thread only: the client's change notice arrives queued. The channel is held
// guarded, as the mixer configuration may take it away.
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ControlData.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

template <typename T>
class QQmlObjectListModel;
class cLibraryKeyHolder;
class cLibraryManagerClient;
class cSortedLibraryModel;
class cUIUserProfileManager;

class cLibraryPopupBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cSortedLibraryModel* libraries READ libraries CONSTANT)
    Q_PROPERTY(nLibrary::eType type READ type CONSTANT)
    Q_PROPERTY(QString libraryTypeName READ libraryTypeName CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(cChannel* channel READ channel NOTIFY channelChanged)
    Q_PROPERTY(bool channelIsValidForType READ channelIsValidForType NOTIFY channelChanged)
public:
    static constexpr int kMaximumNameLength = 18;

    cLibraryPopupBackend(const cControlData& controlData, QObject* parent, nLibrary::eType type);
    ~cLibraryPopupBackend() override;

    static QString TitleForType(nLibrary::eType type);
    // 1 to 18 characters, none of them '/', '\\' or a control character (NUL included), and
    // neither "." nor "..": a name that reads the same in the list, the file and on the wire.
    static bool IsAcceptableLibraryName(const QString& name);

    cSortedLibraryModel* libraries() const { return mSortedModel; }
    QQmlObjectListModel<cLibraryKeyHolder>* GetListModel() const { return mListModel; }
    nLibrary::eType type() const { return mType; }
    QString libraryTypeName() const { return sLibraryKey::GetTypeAlias(mType, false); }
    QString title() const { return mTitle; }
    cChannel* channel() const { return mChannel.data(); }
    bool channelIsValidForType() const { return IsChannelValidForLibraryType(mChannel.data()); }
    cChannel::eInsertPoint GetInsertPoint() const { return mInsertPoint; }
    int GetDynamicsUnitNumber() const { return mDynamicsUnit; }

    bool IsChannelValidForLibraryType(cChannel* channel) const;
    void SetInsertPointForDynamicsLibrary(cChannel::eInsertPoint point);
    void RefreshLibraryLists();
    void CreateUI() {}

    // The names of the current channel's net objects that hold one object of a library; an empty
    // name leaves the object out.
    QList<QString> GetLibraryObjectTargetNames(nLibrary::eObject object, bool forStore, bool includePreamp) const;
    // One name per object of the type, in the order of the type's objects.
    QList<QString> GetAllLibraryObjectTargetNamesForStore(bool includePreamp) const;
    void ActionAdd(const QString& name, QList<QString>& names);
    // Finds the holder; the page keeps its own selection.
    void SelectLibraryByNameAndLocation(const sLibraryKey& key);

    Q_INVOKABLE bool wouldOverwrite(QString NewName);
    // An nPermissions::eUserPermissions, or an invalid value where no recall is allowed.
    Q_INVOKABLE QVariant getRecallPermission(nLibrary::eType Type, cChannel* Channel);

public slots:
    void storeNewLibrary(QString NewLibraryName, bool IncludePreamp);
    void overwriteLibrary(cLibraryKeyHolder* LibraryInfo, bool IncludePreamp);
    void recallLibrary(cLibraryKeyHolder* Library, bool IncludePreamp);
    void deleteLibrary(cLibraryKeyHolder* LibraryInfo);
    void LibrariesChanged();
    void ChangeChannel(cChannel* Channel);
    void UserChanged();

signals:
    void channelChanged();

private slots:
    void ResetEnabledStatus();

private:
    void ConnectSignals();
    // The holder remakes its library client and user profiles on each login: the popup follows the
    // current ones and reads the lists again when the client is another.
    void FollowManagers();
    static cLibraryManagerClient* Client();
    // The current user holds the permission; traced when not, naming the refused action.
    static bool Permitted(nPermissions::eUserPermissions permission, const char* action);
    // The holder's key is a library of this popup's type; traced when not.
    bool IsOwnLibrary(const cLibraryKeyHolder* holder, const char* action) const;

    cSortedLibraryModel* mSortedModel = nullptr;
    QQmlObjectListModel<cLibraryKeyHolder>* mListModel = nullptr;
    QPointer<cChannel> mChannel;
    QPointer<cLibraryManagerClient> mClient;
    QPointer<cUIUserProfileManager> mUsers;
    const nLibrary::eType mType;
    const QString mTitle;
    cChannel::eInsertPoint mInsertPoint = cChannel::INSERT_A;
    int mDynamicsUnit = -1;
};
