/*
 * Keeps a page's library list in step with the library manager client and decides which channel
 * and dynamics unit the commands act on. Construction builds the models first, then connects,
 * fills the list and takes the dialog's selected channel, since connecting can already refresh the
 * list. From then on three inputs drive it: a manager change swaps the client followed, a library
 * change merges new keys into the list, and a channel or insert point change works out the target
 * again. Two tables indexed by library type supply the titles and the recall permissions.
 */
#include "QtGUIComponents/qml/LibraryPopupBackend.h"

#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/qml/LibraryKeyHolder.h"
#include "QtGUIComponents/qml/SortedLibraryModel.h"

#include <algorithm>

using namespace nLibrary;
using namespace nPermissions;

namespace
{
// Marks a table cell where no recall is possible; getRecallPermission turns it into an invalid
// QVariant, which recallLibrary refuses.
constexpr int kNoPermission = -1;

// The permission a recall needs, by library type (0 to 12) and kind of channel.
enum eChannelKind
{
    // These values index the columns of mPermission, so reordering them means reordering each row
    // of the table.
    KIND_INPUT,
    KIND_GROUP,
    KIND_OTHER_MIX,
    KIND_FX_RETURN,
    KIND_OTHER,
    // No channel is selected. Two table rows still allow a recall here, metering ballistics and
    // RTA, because their target names don't come from a channel.
    KIND_NONE,
    NUMBER_OF_KINDS,
};
struct sRecallPermissions
{
    // Types that take no recall at all, traced when asked with a channel.
    bool mUnknown;
    // Holds an nPermissions value or kNoPermission, hence a signed int rather than the enum.
    int mPermission[NUMBER_OF_KINDS];
};
constexpr int X = kNoPermission;
// Indexed directly by library type, so the rows must stand in the order of eType. For example, a
// compressor library needs INPUT_DYNAMICS on an input or a group, MIX_COMPRESSOR on another mix,
// and can't be recalled on an FX return.
constexpr sRecallPermissions kRecallPermissions[] = {
    /* INVALID_TYPE */ {false, {X, X, X, X, X, X}},
    /* TYPE_GATE */ {false, {INPUT_DYNAMICS, INPUT_DYNAMICS, INPUT_DYNAMICS, INPUT_DYNAMICS, INPUT_DYNAMICS, X}},
    /* TYPE_COMP */ {false, {INPUT_DYNAMICS, INPUT_DYNAMICS, MIX_COMPRESSOR, X, X, X}},
    /* TYPE_CHANNEL_PEQ */ {false, {INPUT_FILTERING, INPUT_FILTERING, MIX_PEQ, RACK_FX_PARAMETERS, X, X}},
    /* TYPE_GEQ */ {false, {MIX_GEQ, INPUT_FILTERING, MIX_GEQ, MIX_GEQ, MIX_GEQ, X}},
    /* TYPE_FX */ {true, {X, X, X, X, X, X}},
    /* TYPE_FX_UNIT_PEQ */
    {false, {RACK_FX_PARAMETERS, RACK_FX_PARAMETERS, RACK_FX_PARAMETERS, RACK_FX_PARAMETERS, RACK_FX_PARAMETERS, X}},
    /* TYPE_INPUT */ {false, {LIBRARY, LIBRARY, LIBRARY, LIBRARY, LIBRARY, X}},
    /* TYPE_MIX */ {false, {LIBRARY, LIBRARY, LIBRARY, LIBRARY, LIBRARY, X}},
    /* TYPE_PREAMP_MODEL */ {false, {INPUT_PREAMP, INPUT_PREAMP, INPUT_PREAMP, INPUT_PREAMP, INPUT_PREAMP, X}},
    /* TYPE_METERING_BALLISTICS */ {false, {LIBRARY, LIBRARY, LIBRARY, LIBRARY, LIBRARY, LIBRARY}},
    /* TYPE_DYNAMICS */ {true, {X, X, X, X, X, X}},
    /* TYPE_RTA */ {false, {RTA_SETUP, RTA_SETUP, RTA_SETUP, RTA_SETUP, RTA_SETUP, RTA_SETUP}},
};
// This checks the number of rows, not their order: two swapped rows would still compile and ask
// for the wrong permission.
static_assert(sizeof(kRecallPermissions) / sizeof(kRecallPermissions[0]) == TYPE_RTA + 1,
              "one row per library type");

// Also indexed by library type. The null first entry belongs to INVALID_TYPE, which TitleForType
// turns away before it reads the table.
constexpr const char* kTitles[] = {
    nullptr,
    "Gate Libraries",
    "Yorb Compressor Libraries",
    "Parametric EQ Libraries",
    "NEQ Libraries",
    "FX Libraries",
    "FX Unit PEQ Libraries",
    "Input Channel Libraries",
    "Mix Channel Libraries",
    "Preamp Model Libraries",
    "Metering Ballistics Libraries",
    "Dynamics Libraries",
    "RTA Libraries",
};
static_assert(sizeof(kTitles) / sizeof(kTitles[0]) == TYPE_RTA + 1, "one title per library type");

// Picks the permission column. Accepts null, so callers can pass the current channel unchecked.
eChannelKind KindOf(const cChannel* channel)
{
    if (channel == nullptr)
    {
        return KIND_NONE;
    }
    switch (channel->GetChannelType())
    {
    case cChannel::INPUT_CHANNEL:
        return KIND_INPUT;
    case cChannel::MIX_CHANNEL:
        // Groups are mix channels too, but have a column of their own: a group's PEQ recall needs
        // INPUT_FILTERING, another mix's MIX_PEQ.
        return channel->IsGroup() ? KIND_GROUP : KIND_OTHER_MIX;
    case cChannel::FX_RETURN_CHANNEL:
        return KIND_FX_RETURN;
    default:
        return KIND_OTHER;
    }
}
} // namespace

cLibraryPopupBackend::cLibraryPopupBackend(const cControlData& controlData, QObject* parent, eType type)
    : QObject(parent), cControlData(controlData), mType(type), mTitle(TitleForType(type))
{
    // Registered under the qualified name, so that Qt's meta-type system can find the enum by that
    // string.
    qRegisterMetaType<eLocation>("nLibrary::eLocation");
    setObjectName(QStringLiteral("cLibraryForm - ") + sLibraryKey::GetTypeAlias(type, false));
    mListModel = new QQmlObjectListModel<cLibraryKeyHolder>(this);
    mListModel->setObjectName(QStringLiteral("mLibraryList"));
    mSortedModel = new cSortedLibraryModel(this);
    // The sort role is looked up by name in the list model, so that model must exist before this
    // line.
    mSortedModel->setSortRole(mListModel->roleForName(QByteArrayLiteral("qtObject")));
    mSortedModel->setDynamicSortFilter(true);
    mSortedModel->setSourceModel(mListModel);
    // Must follow the creation of both models: FollowManagers may call RefreshLibraryLists at
    // once, which uses them.
    ConnectSignals();
    RefreshLibraryLists();
    QObject* const dialog = GetOwner();
    // Takes the selection that was made before the popup existed; selectedChannelChanged tells
    // only of later ones. A dialog without the property yields null.
    ChangeChannel(dialog != nullptr ? dialog->property("selectedChannel").value<cChannel*>() : nullptr);
}

cLibraryPopupBackend::~cLibraryPopupBackend() = default;

void cLibraryPopupBackend::ConnectSignals()
{
    QObject* const dialog = GetOwner();
    // The signal is looked up first because not every owner need have it, and a string-based
    // connect to a missing signal would fail at run time with a warning.
    if (dialog != nullptr && dialog->metaObject()->indexOfSignal("selectedChannelChanged(cChannel*)") >= 0)
    {
        connect(dialog, SIGNAL(selectedChannelChanged(cChannel*)), this, SLOT(ChangeChannel(cChannel*)));
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        return;
    }
    connect(holder, &cUIManagerHolder::managersChanged, this, &cLibraryPopupBackend::FollowManagers);
    // Called once by hand, since managersChanged won't fire for managers that are already there.
    FollowManagers();
}

void cLibraryPopupBackend::FollowManagers()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        return;
    }
    cLibraryManagerClient* const client = holder->libraryManager();
    // An unchanged client is left alone, so repeated managersChanged signals neither stack up
    // connections nor reread the lists.
    if (client != mClient)
    {
        // mClient is a QPointer: if the old client has been deleted it reads null here, and Qt has
        // already dropped its connections.
        if (mClient != nullptr)
        {
            disconnect(mClient, nullptr, this, nullptr);
        }
        mClient = client;
        if (client != nullptr)
        {
            // Queued: the client may tell of a change on the message thread or amid one of our commands.
            connect(client, &cLibraryManagerClient::LibraryChangedSignal, this, &cLibraryPopupBackend::LibrariesChanged,
                    Qt::QueuedConnection);
        }
        // Runs for a null client as well, which empties the list.
        RefreshLibraryLists();
    }
    cUIUserProfileManager* const users = holder->GetUserProfileManager();
    if (users != mUsers)
    {
        if (mUsers != nullptr)
        {
            disconnect(mUsers, nullptr, this, nullptr);
        }
        mUsers = users;
        if (users != nullptr)
        {
            connect(users, &cUIUserProfileManager::CurrentUserChanged, this, &cLibraryPopupBackend::UserChanged);
        }
    }
}

QString cLibraryPopupBackend::TitleForType(eType type)
{
    // The lower bound is exclusive to keep out the null title of INVALID_TYPE; TYPE_RTA is the
    // last entry of the table.
    if (type > INVALID_TYPE && type <= TYPE_RTA)
    {
        return QString::fromLatin1(kTitles[type]);
    }
    DEBUG_ERR_TRACE("Unsurported library type: %d", int(type));
    return QStringLiteral("Unknown Libraries: ") + sLibraryKey::GetTypeAlias(type, false);
}

// Tells whether a channel has the block that this type of library is stored from or recalled to.
// ChangeChannel uses it as a filter, so a channel that fails here never becomes the current one.
bool cLibraryPopupBackend::IsChannelValidForLibraryType(cChannel* channel) const
{
    switch (mType)
    {
    case TYPE_GATE:
        return channel != nullptr && channel->HasGate();
    case TYPE_COMP:
        return channel != nullptr && channel->HasComp();
    case TYPE_CHANNEL_PEQ:
        return channel != nullptr && channel->HasPEQ();
    case TYPE_GEQ:
        return channel != nullptr && channel->HasGEQ();
    case TYPE_FX_UNIT_PEQ:
        return channel != nullptr && channel->HasFXUnitPEQ();
    case TYPE_INPUT:
    case TYPE_PREAMP_MODEL:
        return channel != nullptr && channel->GetChannelType() == cChannel::INPUT_CHANNEL;
    case TYPE_MIX:
        // An FX send is a mix channel by type, but mix libraries don't apply to it.
        return channel != nullptr && channel->GetChannelType() == cChannel::MIX_CHANNEL && !channel->IsFXSend();
    case TYPE_METERING_BALLISTICS:
        // Metering ballistics belong to no channel, so here null is the valid answer and a
        // selected channel is dropped.
        return channel == nullptr;
    case TYPE_DYNAMICS:
    case TYPE_RTA:
        return channel != nullptr;
    default:
        // Null stays quiet because it is an ordinary state, reached whenever nothing is selected.
        if (channel != nullptr)
        {
            DEBUG_ERR_TRACE("Unsurported library type: %d", int(mType));
        }
        return false;
    }
}

// Looks up the row by type and the column by kind of channel. It names the permission needed but
// doesn't check that the user holds it; recallLibrary does that through Permitted.
QVariant cLibraryPopupBackend::getRecallPermission(eType Type, cChannel* Channel)
{
    // The range tests must come first, as the last test indexes the table with Type.
    if (Type < INVALID_TYPE || Type > TYPE_RTA || kRecallPermissions[Type].mUnknown)
    {
        if (Channel != nullptr)
        {
            DEBUG_ERR_TRACE("Unknown Library type");
        }
        return QVariant();
    }
    const int permission = kRecallPermissions[Type].mPermission[KindOf(Channel)];
    return permission == kNoPermission ? QVariant() : QVariant::fromValue(eUserPermissions(permission));
}

bool cLibraryPopupBackend::wouldOverwrite(QString NewName)
{
    cLibraryManagerClient* const client = Client();
    return client != nullptr && client->wouldOverwrite(NewName, mType);
}

// Passing the current channel through ChangeChannel again finds the dynamics unit at the new
// insert point and tells QML.
void cLibraryPopupBackend::SetInsertPointForDynamicsLibrary(cChannel::eInsertPoint point)
{
    mInsertPoint = point;
    ChangeChannel(mChannel.data());
}

void cLibraryPopupBackend::ChangeChannel(cChannel* Channel)
{
    // A channel without the right block is stored as null, so the commands find no target on it.
    mChannel = IsChannelValidForLibraryType(Channel) ? Channel : nullptr;
    // Reset before the search, so that a unit found for the previous channel or insert point can't
    // linger when nothing is found now.
    mDynamicsUnit = -1;
    cChannel* const channel = mChannel.data();
    if (channel != nullptr && channel->HasInserts(mInsertPoint))
    {
        // Follows the patch backwards from the insert return to whatever feeds it. If that source
        // belongs to a dynamics unit, the unit is the one inserted on the channel, and its number
        // is kept for the target name.
        const cAudioReceivePoint* const insertReturn = channel->GetInsertReturnPoint(mInsertPoint);
        const cAudioSendPoint* const source = insertReturn != nullptr ? insertReturn->GetSendPoint() : nullptr;
        if (source != nullptr && source->GetParentType() == AUDIO_POINT_PARENT_DYNAMICS)
        {
            if (const auto* const unit = dynamic_cast<const cDynamicsUnitClient*>(source->GetParent()))
            {
                mDynamicsUnit = unit->GetDynamicsUnitNumber();
            }
        }
    }
    // Emitted even when the channel is the same, so channelIsValidForType is read again too.
    emit channelChanged();
}

void cLibraryPopupBackend::LibrariesChanged()
{
    RefreshLibraryLists();
}

// Merges rather than rebuilds: rows whose key is gone are removed, then keys without a row are
// added. Without a client the key list stays empty and all rows go.
void cLibraryPopupBackend::RefreshLibraryLists()
{
    QList<sLibraryKey> keys;
    if (cLibraryManagerClient* const client = Client())
    {
        for (eLocation location : {FACTORY_LIBRARIES, LOCAL_LIBRARIES, USB_LIBRARIES})
        {
            client->GetLibraries(keys, location, mType);
        }
    }
    // Holders whose library is still there stay, so that a page's selection survives.
    for (int row = mListModel->count() - 1; row >= 0; --row)
    {
        // Rows are visited from the last to the first, so a removal doesn't shift those still to
        // be checked.
        const cLibraryKeyHolder* const holder = mListModel->at(row);
        if (holder == nullptr || !keys.contains(holder->GetKey()))
        {
            mListModel->remove(row);
        }
    }
    // Taken after the removals, so that each key is compared only with the holders that were kept.
    const QList<cLibraryKeyHolder*> remaining = mListModel->toList();
    for (const sLibraryKey& key : keys)
    {
        const bool held = std::any_of(remaining.begin(), remaining.end(),
                                      [&key](const cLibraryKeyHolder* holder) { return holder->GetKey() == key; });
        if (!held)
        {
            // Created without a QObject parent, as the list model is the owner.
            mListModel->append(new cLibraryKeyHolder(key, nullptr));
        }
    }
    // Sorting by a column is what switches the proxy's sorting on; a list model has just column 0.
    mSortedModel->sort(0, Qt::AscendingOrder);
}

void cLibraryPopupBackend::SelectLibraryByNameAndLocation(const sLibraryKey& key)
{
    if (!key.IsValid())
    {
        return;
    }
    for (const cLibraryKeyHolder* holder : mListModel->toList())
    {
        if (holder->GetKey().mLocation == key.mLocation && holder->GetKey().mName == key.mName)
        {
            // What selecting it should do is the page's: it keeps its own selection.
            return;
        }
    }
}

void cLibraryPopupBackend::UserChanged() {}

void cLibraryPopupBackend::ResetEnabledStatus() {}

// Asks the holder each time instead of using mClient, which serves to undo the connections. The
// result may be null, and callers must check it.
cLibraryManagerClient* cLibraryPopupBackend::Client()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->libraryManager() : nullptr;
}
