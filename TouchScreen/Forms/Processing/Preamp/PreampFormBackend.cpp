/*
 * Backs the preamp form: it creates the drivers for the controls, follows the selected channel and
 * lets the user choose that channel's input source. The constructor builds the drivers, makes the
 * lasting links and takes the dialog's selected channel. ChangeChannel and the channel's
 * receive-point signals lead to UpdateToReceivePoint, which reads the source back from the channel
 * and remakes the scene-safe links. A choice of source goes the other way, from the list box and
 * selected index through applySelection and SourcePointsOf to apply. After DestroyDrivers, a flag
 * keeps channel changes and updates from touching the drivers.
 */
#include "TouchScreen/Forms/Processing/Preamp/PreampFormBackend.h"

#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <cstdio>
#include <string>

namespace
{
constexpr UBYTE kReadDivider = 50;
constexpr UBYTE kMake = 0;
// Passed as the remove argument of the link calls; the methods here test it only against zero, so
// any non-zero value means removal.
constexpr UBYTE kRemove = 255;
constexpr UBYTE kSendNow = 1;
constexpr UWORD kTrimMeterLeft = 0x18FA;
constexpr UWORD kTrimMeterRight = 0x18FC;
constexpr UWORD kVirtualSoundCheckModeParameter = 0x1066;
// Same value as Qt::UserRole (0x100), the first role Qt leaves to applications;
// FindObjectRowInModel reads the row's object from it.
constexpr int kObjectRole = 256;

typedef cPreampFormBackend P;

struct sSourceRow
{
    P::eSourceSelection mValue;
    const char* mText;
};
// The source-type list box's rows, in the order it offers them.
constexpr sSourceRow kSourceRows[] = {
    {P::UNASSIGN_SELECTION, "Unassigned"},
    {P::LOCAL_INPUT_SOCKET_SELECTION, "Local Sockets"},
    {P::PZ_SELECTION, "Ulvrin"},
    {P::IO_PORT_1_SELECTION, "I/O Port 1"},
    {P::IO_PORT_2_SELECTION, "I/O Port 2"},
    {P::USB_SELECTION, "USB"},
    {P::RACK_FX_SELECTION, "Rack FX"},
    {P::SIG_GEN_SELECTION, "SigGen"},
    {P::MONO_GROUP_OUT_SELECTION, "Mono Group"},
    {P::STEREO_GROUP_OUT_SELECTION, "Stereo Group"},
    {P::MONO_AUX_OUT_SELECTION, "Mono Aux"},
    {P::STEREO_AUX_OUT_SELECTION, "Stereo Aux"},
    {P::STEREO_MAIN_OUT_SELECTION, "Main"},
    {P::MONO_MATRIX_OUT_SELECTION, "Mono Matrix"},
    {P::STEREO_MATRIX_OUT_SELECTION, "Stereo Matrix"},
    {P::STEREO_PAFL_OUT_SELECTION, "Stereo PAFL"},
};
// Indexed by the numeric value of nStereoImage::eMode, so the order must follow that enum and
// there must be a text for each mode CreateUI loops over.
constexpr const char* kStereoImageTexts[] = {"L / R", "R / L", "L -Pol / R", "R -Pol / L",
                                             "Mono",  "L / L", "R / R",      "M / S"};

std::string Named(const cControlData& data, const char* name)
{
    // Returned as a std::string, so the name outlives the temporary that ApplyPrefix gives back.
    return cControlData::ApplyPrefix(data.GetPosition(), name).Text();
}

// "%s <what>" filled with the form's word, then the screen's prefix.
std::string Formed(const cControlData& data, const char* form, const char* what)
{
    // snprintf cuts the joined text to the capacity of a screen object name before the position
    // prefix is applied.
    char name[sScreenObjectName::kCapacity];
    std::snprintf(name, sizeof(name), "%s %s", form, what);
    return Named(data, name);
}

cQtBooleanSwitchDriver* Switch(QObject* parent, const std::string& name)
{
    return new cQtBooleanSwitchDriver(parent, name.c_str(), kReadDivider, true);
}

cQtIntegerSwitchDriver* IntegerSwitch(QObject* parent, const std::string& name)
{
    return new cQtIntegerSwitchDriver(parent, name.c_str(), kReadDivider, true);
}

cQtSignalSlotContinuousControllerDriver* Continuous(QObject* parent, const std::string& name, UWORD minimum,
                                                    UWORD maximum)
{
    return new cQtSignalSlotContinuousControllerDriver(parent, name.c_str(), minimum, maximum, false, kReadDivider);
}

bool IsInput(const cChannel* channel)
{
    return channel != nullptr && channel->GetChannelType() == cChannel::INPUT_CHANNEL;
}

// Gives the socket behind a send point, or null when the point is null, its parent is of another
// kind, or the parent turns out not to be a cSocket. Callers can therefore pass a channel's input
// source without checking it first.
cSocket* SocketOf(const cAudioSendPoint* point)
{
    if (point == nullptr || point->GetParentType() != AUDIO_POINT_PARENT_SOCKET)
    {
        return nullptr;
    }
    return dynamic_cast<cSocket*>(point->GetParent());
}

std::string Prefixed(const char* name)
{
    return cUIManagerHolder::GetStageBoxPrefix() + name;
}

// Where a source type's points come from: the input sockets of a location, the send points of an
// engine source type whose parent is of a kind, or the signal generator alone. A stereo channel
// takes the lists of sockets, FX and PAFL by pairs; a mix kind's outputs are listed one by one.
enum eSourceList : UBYTE
{
    LIST_NONE,
    LIST_SOCKETS,
    LIST_POINTS,
    LIST_SIG_GEN,
};
// Tells SourcePointsOf how to collect the points of one source type. The location is read only for
// LIST_SOCKETS, and the engine source type and parent kind only for LIST_POINTS; in other rows
// those fields are fillers.
struct sSourceList
{
    P::eSourceSelection mType;
    eSourceList mList;
    cSocket::eSocketLocation mLocation;
    UBYTE mSourceType;
    eAudioPointParent mParent;
};
constexpr sSourceList kSourceLists[] = {
    {P::UNASSIGN_SELECTION, LIST_NONE, cSocket::SOCKET_LOCATION_LOCAL, 0, AUDIO_POINT_PARENT_NONE},
    {P::LOCAL_INPUT_SOCKET_SELECTION, LIST_SOCKETS, cSocket::SOCKET_LOCATION_LOCAL, 0, AUDIO_POINT_PARENT_SOCKET},
    {P::PZ_SELECTION, LIST_SOCKETS, cSocket::SOCKET_LOCATION_ULVRIN_LINK, 0, AUDIO_POINT_PARENT_SOCKET},
    {P::IO_PORT_1_SELECTION, LIST_SOCKETS, cSocket::SOCKET_LOCATION_IO_PORT_1, 0, AUDIO_POINT_PARENT_SOCKET},
    {P::IO_PORT_2_SELECTION, LIST_SOCKETS, cSocket::SOCKET_LOCATION_IO_PORT_2, 0, AUDIO_POINT_PARENT_SOCKET},
    {P::USB_SELECTION, LIST_SOCKETS, cSocket::SOCKET_LOCATION_USB, 0, AUDIO_POINT_PARENT_SOCKET},
    {P::RACK_FX_SELECTION, LIST_POINTS, cSocket::SOCKET_LOCATION_LOCAL, SOURCE_FX_RETURN, AUDIO_POINT_PARENT_FX_UNIT},
    {P::SIG_GEN_SELECTION, LIST_SIG_GEN, cSocket::SOCKET_LOCATION_LOCAL, SOURCE_SIGNAL_GENERATOR, AUDIO_POINT_PARENT_NONE},
    {P::STEREO_PAFL_OUT_SELECTION, LIST_POINTS, cSocket::SOCKET_LOCATION_LOCAL, SOURCE_PAFL, AUDIO_POINT_PARENT_PAFL},
    {P::MONO_GROUP_OUT_SELECTION, LIST_POINTS, cSocket::SOCKET_LOCATION_LOCAL, SOURCE_MONO_GROUP, AUDIO_POINT_PARENT_CHANNEL},
    {P::STEREO_GROUP_OUT_SELECTION, LIST_POINTS, cSocket::SOCKET_LOCATION_LOCAL, SOURCE_STEREO_GROUP, AUDIO_POINT_PARENT_CHANNEL},
    {P::MONO_AUX_OUT_SELECTION, LIST_POINTS, cSocket::SOCKET_LOCATION_LOCAL, SOURCE_MONO_AUX, AUDIO_POINT_PARENT_CHANNEL},
    {P::STEREO_AUX_OUT_SELECTION, LIST_POINTS, cSocket::SOCKET_LOCATION_LOCAL, SOURCE_STEREO_AUX, AUDIO_POINT_PARENT_CHANNEL},
    {P::STEREO_MAIN_OUT_SELECTION, LIST_POINTS, cSocket::SOCKET_LOCATION_LOCAL, SOURCE_MAIN, AUDIO_POINT_PARENT_CHANNEL},
    {P::MONO_MATRIX_OUT_SELECTION, LIST_POINTS, cSocket::SOCKET_LOCATION_LOCAL, SOURCE_MONO_MATRIX, AUDIO_POINT_PARENT_CHANNEL},
    {P::STEREO_MATRIX_OUT_SELECTION, LIST_POINTS, cSocket::SOCKET_LOCATION_LOCAL, SOURCE_STEREO_MATRIX, AUDIO_POINT_PARENT_CHANNEL},
};
// Only the two counts are compared, so a type added to the list box also needs its own row in
// kSourceLists with the same selection value.
static_assert(sizeof(kSourceLists) / sizeof(kSourceLists[0]) == sizeof(kSourceRows) / sizeof(kSourceRows[0]),
              "one source list for each source type the list box offers");

// Takes a plain int because the type arrives from the list box or from the view. A type without a
// row gives null, which the callers have to handle.
const sSourceList* SourceListOf(int type)
{
    for (const sSourceList& list : kSourceLists)
    {
        if (int(list.mType) == type)
        {
            return &list;
        }
    }
    return nullptr;
}

// Socket, FX and PAFL lists go by pairs on a stereo channel; a mix kind's outputs do not.
bool ListedByPairs(const sSourceList& list)
{
    // Leans on the order of eSourceSelection: the socket, FX and PAFL types must not come after
    // STEREO_PAFL_OUT_SELECTION, and the mix kinds must come after it. UpdateToReceivePoint makes
    // the same comparison when it halves an index, so the two have to change together.
    return list.mType <= P::STEREO_PAFL_OUT_SELECTION && list.mList != LIST_SIG_GEN;
}

bool StereoMixKind(const sSourceList& list)
{
    return list.mType == P::STEREO_GROUP_OUT_SELECTION || list.mType == P::STEREO_AUX_OUT_SELECTION ||
           list.mType == P::STEREO_MAIN_OUT_SELECTION || list.mType == P::STEREO_MATRIX_OUT_SELECTION;
}

// Tries the short description, then the socket's name, then the source number counted from one, so
// source number 0 without other names reads "1". The point must not be null.
QString NameOf(const cAudioSendPoint* point)
{
    const QString description = point->GetShortDescription();
    if (!description.isEmpty())
    {
        return description;
    }
    const cSocket* const socket = SocketOf(point);
    if (socket != nullptr)
    {
        return socket->GetName();
    }
    return QStringLiteral("%1").arg(point->GetSource().mSourceNumber + 1);
}
} // namespace

cPreampFormBackend::cPreampFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    // The holder or its point manager may be absent; the signal generator point is then null and
    // SourcePointsOf returns an empty list for that type.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cAudioSendReceivePointManager* const points =
        holder != nullptr ? holder->GetAudioSendReceivePointManager() : nullptr;
    mSigGenPoint = points != nullptr ? points->GetSendPoint(SOURCE_SIGNAL_GENERATOR, 0) : nullptr;
    mSigGenAudioSources = new QQmlObjectListModel<cSigGenAudioSourceWrapper>(this);
    // Both rows wrap the same send point, and the model is the parent of both wrappers.
    mSigGenAudioSources->append(new cSigGenAudioSourceWrapper(mSigGenPoint, mSigGenAudioSources));
    mSigGenAudioSources->append(new cSigGenAudioSourceWrapper(mSigGenPoint, mSigGenAudioSources));

    // Resolved at once and the holder dropped: the panel is this object's child from now on.
    {
        const cControlData& data = *this;
        cPreampFormBackend* const self = this;
        Lazy<cRFInfoPanelBackend> panel =
            MakeResolvedLazy<cRFInfoPanelBackend, LazyQObjectWithNetObjects, cControlData const&, cPreampFormBackend*>(
                data, self);
        mRFInfoPanel = panel.Resolve();
    }
    mDisplayExternalDeviceStatus = mRFInfoPanel != nullptr;

    // The order matters from here on: CreateUI makes the list box that the connect needs and the
    // drivers that CreateStaticAssignments links, and ChangeChannel uses the tube and dual stage
    // backends made there too.
    CreateUI();
    connect(mSourceSelect, &cQtListBoxBackendBase::currentIndexChanged, this, &cPreampFormBackend::dirtyChanged);
    CreateStaticAssignments();

    // With an owner that is not a dialog the cast gives null, and the form starts without a
    // channel from here.
    auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner());
    if (dialog != nullptr)
    {
        connect(dialog, &cUserInterfaceDialog::selectedChannelChanged, this, &cPreampFormBackend::ChangeChannel);
        // The signal reports only later changes, so the channel already selected has to be taken
        // by hand.
        ChangeChannel(dialog->GetSelectedChannel());
    }
}

cPreampFormBackend::~cPreampFormBackend()
{
    // Runs while the child objects still exist; QObject's own destructor deletes them after this
    // body. If DestroyDrivers was called earlier, this call does nothing.
    DestroyDrivers();
}

// Creates the drivers and child backends with this object as parent, but links none of the drivers
// itself. Names are built from the screen position, so forms at different positions can get
// separate driver objects.
void cPreampFormBackend::CreateUI()
{
    setObjectName(QStringLiteral("PreampForm"));
    mPreampModelType = IntegerSwitch(this, Named(*this, "Preamp Model Mode Control"));
    mPreampModelIn = Switch(this, Named(*this, "Preamp Model In Switch"));
    mVirtualSoundCheckSwitch = Switch(this, Named(*this, "Preamp Virtual SoundCheck Switch"));
    // The form word is "PreampForm" here and "Preamp Form" in the calls below. These strings
    // become driver names, so each spelling has to stay as it is.
    mVirtualSoundCheckMode = IntegerSwitch(this, Formed(*this, "PreampForm", "Preamp Virtual SoundCheck Mode"));
    QStringList sourceTexts;
    QList<eSourceSelection> sources;
    for (const sSourceRow& row : kSourceRows)
    {
        sourceTexts.append(QString::fromLatin1(row.mText));
        sources.append(row.mValue);
    }
    // Texts and values are parallel lists: row n shows text n and stands for value n, which is why
    // both are filled in the same loop.
    mSourceSelect = new tSourceSelectBackend(Named(*this, "Preamp Mono Source Select").c_str(), sourceTexts, sources,
                                             this);
    mTrimMeterLeft = cPreampMeterLinks::MakeMeter(this, Named(*this, "Preamp Trim Meter Left").c_str());
    mTrimMeterRight = cPreampMeterLinks::MakeMeter(this, Named(*this, "Preamp Trim Meter Right").c_str());
    mPolarity = Switch(this, Formed(*this, "Preamp Form", "Preamp Polarity Switch"));
    // The trim range reaches 0x1800 to either side of 0x8000.
    mTrim = Continuous(this, Formed(*this, "Preamp Form", "Preamp Trim Textfield"), 0x6800, 0x9800);
    mGainCompensation = Switch(this, Named(*this, "Preamp Gain Compensation Switch"));
    mPhantom48V = Switch(this, Formed(*this, "Preamp Form", "Preamp 48V Switch"));
    mPad = Switch(this, Named(*this, "Preamp Pad Switch"));
    mSRCBypass = Switch(this, Formed(*this, "Preamp Form", "Preamp SRC Bypass Switch"));
    mSceneSafe = Switch(this, Named(*this, "Preamp Scene Safe Switch"));
    mGain = Continuous(this, Formed(*this, "Preamp Form", "Preamp Gain Textfield"), 0x8500, 0xBC00);
    QStringList imageTexts;
    QList<nStereoImage::eMode> modes;
    // Text and mode are added in the same step, so a row's position equals the mode's numeric
    // value.
    for (int mode = 0; mode < nStereoImage::NUMBER_OF_STEREO_IMAGE_MODES; ++mode)
    {
        imageTexts.append(QString::fromLatin1(kStereoImageTexts[mode]));
        modes.append(nStereoImage::eMode(mode));
    }
    mStereoImageMode = new tStereoImageBackend(Named(*this, "Preamp Stereo Image Mode Select").c_str(), imageTexts,
                                               modes, this);
    mStereoImageWidth =
        Continuous(this, Named(*this, "Preamp Stereo Image Width Textfield"), 0, nStereoImage::kMaximumWidth);
    mPreampOnSurface = Switch(this, Named(*this, "Preamp Preamp On Surface Switch"));

    mTubeStage = new cTubeStageBackend(*this, this);
    mDualStage = new cDualStageBackend(*this, this);
    mLibraryPopup = new cLibraryPopupBackend(*this, this, nLibrary::eType(9));
    mPreampOptions = new cPreampOptionsBackend(*this, this);
}

// Makes the links that do not depend on which channel is shown. Most go to the channel selector
// object rather than to a channel, so ChangeChannel does not have to remake them. The scene-safe
// and on-surface switches are left out, because their parameter numbers depend on the channel.
void cPreampFormBackend::CreateStaticAssignments()
{
    const std::string selectorName = Prefixed(GetChannelSelectorName().Text());
    const std::string mapperName = Prefixed(kChannelMapperName);
    const std::string repeater = cPreampMeterLinks::RepeaterName();
    const char* const selector = selectorName.c_str();
    mPreampModelType->Link(selector, 0x100F, kMake, kSendNow, true);
    mPreampModelIn->Link(selector, 0x1010, kMake, kSendNow, true);
    mVirtualSoundCheckSwitch->Link(selector, 0x1000, kMake, kSendNow, true);
    mVirtualSoundCheckMode->Link(mapperName.c_str(), kVirtualSoundCheckModeParameter, kMake, kSendNow, true);
    // The metering offset moves both meters together: an offset of 4 would link the left one to
    // 0x18FE and the right one to 0x1900.
    mTrimMeterLeft->Link(repeater.c_str(), UWORD(kTrimMeterLeft + GetMeteringParamOffset()), false);
    mTrimMeterRight->Link(repeater.c_str(), UWORD(kTrimMeterRight + GetMeteringParamOffset()), false);
    mPolarity->Link(selector, 0x100C, kMake, kSendNow, true);
    mTrim->Link(selector, 0x1009, kMake, true);
    mGainCompensation->Link(selector, 0x101B, kMake, kSendNow, true);
    mPhantom48V->Link(selector, 0x100A, kMake, kSendNow, true);
    mPad->Link(selector, 0x100B, kMake, kSendNow, true);
    mSRCBypass->Link(selector, 0x100E, kMake, kSendNow, true);
    mGain->Link(selector, 0x1008, kMake, true);
    mStereoImageMode->Link(selector, 0x1002, kMake, kSendNow);
    mStereoImageWidth->Link(selector, 0x1001, kMake, true);
}

// Compares the user's choice with what the channel has. Both indexes count list rows, not points:
// on a stereo channel UpdateToReceivePoint has already halved the index of a type listed by pairs.
bool cPreampFormBackend::IsDirty() const
{
    if (mSourceSelect->GetValue() != int(mCurrentSourceType))
    {
        return true;
    }
    return int(mCurrentSourceIndex) != mSelectedSourceIndex;
}

// Links or unlinks the on-surface switch, which has one parameter per channel at the manager. The
// number in use is remembered, with zero meaning no link, so a removal does not need the channel
// and a second removal does nothing. Making a link needs mChannel set; ChangeChannel calls for it
// only on input channels.
void cPreampFormBackend::LinkPreampOnSurface(UBYTE remove)
{
    const std::string manager = Prefixed(kPreAmpOptionManagerName);
    if (remove != 0)
    {
        if (mPreampOnSurfaceParameter != 0)
        {
            mPreampOnSurface->Link(manager.c_str(), mPreampOnSurfaceParameter, kRemove, 0, true);
            mPreampOnSurfaceParameter = 0;
        }
        return;
    }
    // The channel number is added to the base parameter, so channel number 5 uses the base plus 5.
    mPreampOnSurfaceParameter = UWORD(kPreampOnSurfaceParameter + mChannel->GetChannelNumber());
    mPreampOnSurface->Link(manager.c_str(), mPreampOnSurfaceParameter, kMake, kSendNow, true);
}

// Moves the form to another channel in a fixed order: take down what belongs to the old channel,
// switch mChannel, refresh, then connect and link the new one. A null channel or one of a type
// without a preamp is ignored and the old channel stays. The same channel again goes through the
// full cycle, and since disconnect comes before connect its signals are not connected twice.
void cPreampFormBackend::ChangeChannel(cChannel* channel)
{
    if (channel == nullptr || !channel->HasChannelTypeGotPreamp() || mDriversDestroyed)
    {
        return;
    }
    if (IsInput(mChannel))
    {
        LinkPreampOnSurface(kRemove);
    }
    else
    {
        // A channel that is not an input has no on-surface link to set the switch, so it is put to
        // off by hand.
        mPreampOnSurface->setValue(false);
    }
    if (mChannel != nullptr)
    {
        // Must happen while mChannel still points to the old channel; otherwise the form would
        // stay connected to channels it no longer shows.
        disconnect(mChannel, &cChannel::ChannelStartReceivePointUpdated, this, &cPreampFormBackend::ReceivePointUpdated);
        disconnect(mChannel, &cChannel::VirtualSourceReceivePointUpdated, this,
                   &cPreampFormBackend::ReceivePointUpdated);
    }
    mChannel = channel;
    // Done before the signals below, so that whoever handles channelChanged already finds the new
    // channel's source and socket here.
    UpdateToReceivePoint();
    emit channelChanged(channel);
    emit dirtyChanged();
    mTubeStage->ChangeChannel(channel);
    mDualStage->ChangeChannel(channel);
    connect(channel, &cChannel::VirtualSourceReceivePointUpdated, this, &cPreampFormBackend::ReceivePointUpdated);
    connect(channel, &cChannel::ChannelStartReceivePointUpdated, this, &cPreampFormBackend::ReceivePointUpdated);
    // Read once more now that the signals are connected: a source change made between the first
    // read and the connects would not have been reported.
    UpdateToReceivePoint();
    if (IsInput(channel))
    {
        LinkPreampOnSurface(kMake);
    }
    else
    {
        mPreampOnSurface->setValue(false);
    }
}

// A report about another channel is dropped, since only the channel on show may change the form's
// state.
void cPreampFormBackend::ReceivePointUpdated(cChannel* channel)
{
    if (channel != nullptr && channel == mChannel)
    {
        UpdateToReceivePoint();
    }
}

// Null means that the channel has no socket as its source: there is no channel, it is an FX send,
// or its input comes from something else such as a mix or the signal generator.
cSocket* cPreampFormBackend::GetSocketForChannel(cChannel* channel) const
{
    if (channel == nullptr)
    {
        return nullptr;
    }
    if (channel->IsFXSend())
    {
        DEBUG_ERR_TRACE("cPreampForm:GetSocketForChannel incorectly asking an FX for GetInputSource");
        return nullptr;
    }
    return SocketOf(channel->GetInputSource());
}

// Brings the form in line with the channel's present input source. It can be called repeatedly,
// because it first takes down the links of the former socket and makes new ones at the end.
void cPreampFormBackend::UpdateToReceivePoint()
{
    if (mDriversDestroyed)
    {
        return;
    }
    // Has to come before mSocket changes hands, so the switch is never linked to the old and the
    // new socket's parameters at once.
    CreateDynamicSocketAssignments(kRemove);
    for (const QMetaObject::Connection& connection : mSocketConnections)
    {
        disconnect(connection);
    }
    mSocketConnections.clear();
    if (mChannel != nullptr && mChannel->IsFXSend())
    {
        DEBUG_ERR_TRACE("cPreampForm:UpdateToReceivePoint incorectly asking an FX for GetInputSource");
        mSendPoint = nullptr;
    }
    else
    {
        mSendPoint = mChannel != nullptr ? mChannel->GetInputSource() : nullptr;
    }
    mSocket = GetSocketForChannel(mChannel);
    const sSourceSettings settings = CalculateCurrentSourceSettings(mChannel);
    // When the source cannot be worked out, the type and index shown before are kept and no signal
    // goes out; the socket links below are still remade.
    if (settings.mValid)
    {
        mCurrentSourceType = settings.mType;
        // Puts the list box back to the channel's own type, which drops a type the user had picked
        // but not applied.
        mSourceSelect->setValue(UBYTE(settings.mType));
        emit currentSourceTypeChanged(settings.mType);
        int index = settings.mIndex;
        if (settings.mType <= STEREO_PAFL_OUT_SELECTION && mChannel != nullptr && mChannel->IsStereo())
        {
            // These types are listed by pairs on a stereo channel, so a point index becomes a row
            // index: points 6 and 7 are both row 3.
            index /= 2;
        }
        mCurrentSourceIndex = UWORD(index);
        emit currentSourceIndexChanged(index);
        emit dirtyChanged();
    }
    CreateDynamicSocketAssignments(kMake);
}

// Returns the first row whose object is the one given, or -1 for a null model or no match. A null
// object matches the first row that holds no object.
int cPreampFormBackend::FindObjectRowInModel(const QAbstractItemModel* model, const QObject* object)
{
    if (model == nullptr)
    {
        return -1;
    }
    for (int row = 0; row < model->rowCount(); ++row)
    {
        if (model->index(row, 0).data(kObjectRole).value<QObject*>() == object)
        {
            return row;
        }
    }
    return -1;
}

// Translates the channel's input point into a source type and an index for the list box. The index
// counts single points; halving it for stereo pairs is left to UpdateToReceivePoint. mValid is set
// only on paths that recognise the parent, and the caller ignores the rest of the result without
// it.
cPreampFormBackend::sSourceSettings cPreampFormBackend::CalculateCurrentSourceSettings(cChannel* channel) const
{
    sSourceSettings settings;
    cAudioSendPoint* const point = channel != nullptr && !channel->IsFXSend() ? channel->GetInputSource() : nullptr;
    if (point == nullptr)
    {
        return settings;
    }
    const sAudioSource& source = point->GetSource();
    switch (point->GetParentType())
    {
    case AUDIO_POINT_PARENT_NONE:
    case AUDIO_POINT_PARENT_CHANNEL:
        settings.mValid = true;
        // The cast below works only while the mix kinds have the same numbers in eSourceSelection
        // as in the engine's source types, and while those from mono group to stereo matrix form
        // one unbroken range. A source matched by neither branch leaves the default type and
        // index, still marked valid.
        if (source.mSourceType >= SOURCE_MONO_GROUP && source.mSourceType <= SOURCE_STEREO_MATRIX)
        {
            settings.mType = eSourceSelection(source.mSourceType);
            settings.mIndex = source.mSourceNumber;
        }
        else if (source.mSourceType == SOURCE_SIGNAL_GENERATOR && point == mSigGenPoint)
        {
            settings.mType = SIG_GEN_SELECTION;
        }
        return settings;
    case AUDIO_POINT_PARENT_FX_UNIT:
        settings.mValid = true;
        settings.mType = RACK_FX_SELECTION;
        settings.mIndex = source.mSourceNumber;
        return settings;
    case AUDIO_POINT_PARENT_SOCKET:
    {
        cSocket* const socket = SocketOf(point);
        if (socket == nullptr)
        {
            DEBUG_ERR_TRACE("Unhandled Socket Type");
            return settings;
        }
        switch (socket->GetLocation())
        {
        case cSocket::SOCKET_LOCATION_LOCAL:
            settings.mType = LOCAL_INPUT_SOCKET_SELECTION;
            break;
        case cSocket::SOCKET_LOCATION_IO_PORT_1:
            settings.mType = IO_PORT_1_SELECTION;
            break;
        case cSocket::SOCKET_LOCATION_IO_PORT_2:
            settings.mType = IO_PORT_2_SELECTION;
            break;
        case cSocket::SOCKET_LOCATION_ULVRIN_LINK:
            settings.mType = PZ_SELECTION;
            break;
        case cSocket::SOCKET_LOCATION_USB:
            settings.mType = USB_SELECTION;
            break;
        // Returns before mValid is set, so a socket at an unlisted location leaves the form
        // showing its former source.
        default:
            DEBUG_ERR_TRACE("Unhandled Socket Type");
            return settings;
        }
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
        if (sockets != nullptr)
        {
            const ListModelHelper<cSocket> list = sockets->GetInputSockets(socket->GetLocation());
            // The index is the socket's place among the input sockets of its own location, the
            // same list that SourcePointsOf walks to build the rows.
            settings.mIndex = list.indexOf(socket);
        }
        else
        {
            settings.mIndex = -1;
        }
        settings.mValid = true;
        return settings;
    }
    case AUDIO_POINT_PARENT_PAFL:
        settings.mValid = true;
        settings.mType = STEREO_PAFL_OUT_SELECTION;
        settings.mIndex = source.mSourceNumber;
        return settings;
    default:
        DEBUG_ERR_TRACE("I don't think we should get this far.");
        return settings;
    }
}

// Gives the socket's scene-safe parameter, or 0 when it has none to link. Output sockets and those
// that could neither have a preamp nor are Kessrin sockets give 0 silently; a suitable socket
// without a parameter, or at a location not listed below, is traced as well.
UWORD cPreampFormBackend::SceneSafeParameterOf(const cSocket* socket)
{
    if (socket == nullptr || !socket->IsInput() || !(socket->CouldHavePreamp() || socket->IsKessrinSocket()))
    {
        return 0;
    }
    const UWORD parameter = socket->GetSceneSafeParam();
    if (parameter == 0)
    {
        DEBUG_ERR_TRACE("Socket Should Have Scene Safe");
        return 0;
    }
    switch (socket->GetLocation())
    {
    case cSocket::SOCKET_LOCATION_LOCAL:
    case cSocket::SOCKET_LOCATION_IO_PORT_1:
    case cSocket::SOCKET_LOCATION_IO_PORT_2:
    case cSocket::SOCKET_LOCATION_ULVRIN_LINK:
        return parameter;
    default:
        DEBUG_ERR_TRACE("Unhandled Socket");
        return 0;
    }
}

// The same switch can be linked to two parameters of the manager, one for each socket of a stereo
// pair, so a removal has to name the parameter it takes away.
void cPreampFormBackend::LinkSceneSafe(UWORD parameter, UBYTE remove)
{
    const std::string manager = Prefixed(kSceneSafeManagerName);
    mSceneSafe->Link(manager.c_str(), parameter, remove, kSendNow, true);
}

void cPreampFormBackend::CreateDynamicSocketAssignments(UBYTE remove)
{
    // A removal takes exactly what was made; a make records what it made.
    if (remove != 0)
    {
        if (mSceneSafeParameter != 0)
        {
            LinkSceneSafe(mSceneSafeParameter, remove);
        }
        if (mPairedSceneSafeParameter != 0)
        {
            LinkSceneSafe(mPairedSceneSafeParameter, remove);
        }
        // Zero marks "no link", so a further removal finds nothing to do.
        mSceneSafeParameter = 0;
        mPairedSceneSafeParameter = 0;
        return;
    }
    mSceneSafeParameter = SceneSafeParameterOf(mSocket);
    // Without a parameter for the channel's own socket the paired channel is not looked at either.
    if (mSceneSafeParameter == 0)
    {
        return;
    }
    LinkSceneSafe(mSceneSafeParameter, kMake);
    cChannel* const paired = mChannel != nullptr ? mChannel->GetPairedChannel() : nullptr;
    if (paired != nullptr && !paired->IsFXSend())
    {
        const UWORD pairedParameter = SceneSafeParameterOf(SocketOf(paired->GetInputSource()));
        // Both channels may lead to the same parameter. It is then linked only once, which keeps
        // the later removal to one call per link.
        if (pairedParameter != 0 && pairedParameter != mSceneSafeParameter)
        {
            mPairedSceneSafeParameter = pairedParameter;
            LinkSceneSafe(mPairedSceneSafeParameter, kMake);
        }
    }
}

// Does nothing for an unchanged index, so a view that writes back the value it was just told does
// not set off more signals. The range is not checked here; applySelection turns down an index that
// names no source.
void cPreampFormBackend::setSelectedSourceIndex(int index)
{
    if (index == mSelectedSourceIndex)
    {
        return;
    }
    mSelectedSourceIndex = index;
    emit selectedSourceIndexChanged();
    emit dirtyChanged();
}

void cPreampFormBackend::apply(cAudioSendPoint* left, cAudioSendPoint* right)
{
    if (mChannel == nullptr)
    {
        DEBUG_ERR_TRACE("Preamp source applied without a channel");
        return;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cAudioSendReceivePointManager* const points =
        holder != nullptr ? holder->GetAudioSendReceivePointManager() : nullptr;
    // A missing leg is filled with the muted point, so a null argument means silence on that leg.
    // This covers "Unassigned", where both are null, and the right leg of a mono channel. Without
    // a point manager the null is passed on.
    cAudioSendPoint* const none = points != nullptr ? points->GetMutedSendPoint() : nullptr;
    mChannel->SetInputSource(left != nullptr ? left : none, right != nullptr ? right : none);
}

// Collects the points of a source type in the order the list shows them. sourceNames and
// applySelection both use it, so a row index picks the point whose name was shown. The list is
// built afresh on each call and is empty without a channel, a holder or a known type.
QList<cAudioSendPoint*> cPreampFormBackend::SourcePointsOf(eSourceSelection type) const
{
    QList<cAudioSendPoint*> points;
    const sSourceList* const list = SourceListOf(type);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (list == nullptr || holder == nullptr || mChannel == nullptr)
    {
        return points;
    }
    switch (list->mList)
    {
    case LIST_NONE:
        return points;
    case LIST_SIG_GEN:
        if (mSigGenPoint != nullptr)
        {
            points.append(mSigGenPoint);
        }
        return points;
    case LIST_SOCKETS:
    {
        cSocketManager* const sockets = holder->GetSocketManager();
        if (sockets == nullptr)
        {
            return points;
        }
        const ListModelHelper<cSocket> found = sockets->GetInputSockets(list->mLocation);
        for (cSocket* const socket : found)
        {
            // Sockets without a send point are left out, so the callers never meet a null entry in
            // the list.
            cAudioSendPoint* const point = socket != nullptr ? socket->GetSendPoint() : nullptr;
            if (point != nullptr)
            {
                points.append(point);
            }
        }
        return points;
    }
    case LIST_POINTS:
    {
        cAudioSendReceivePointManager* const manager = holder->GetAudioSendReceivePointManager();
        const int count = cAudioSendReceivePointManager::GetNumberOfSendPoints(list->mSourceType);
        // The manager is tested in the loop condition, as the count above comes from a static call
        // that does not need it.
        for (int number = 0; manager != nullptr && number < count; ++number)
        {
            cAudioSendPoint* const point = manager->GetSendPoint(list->mSourceType, UWORD(number));
            // The first null or muted point is taken as the end of this type's points, and higher
            // numbers are not asked for.
            if (point == nullptr || point == manager->GetMutedSendPoint())
            {
                break;
            }
            // Only what is there: a mix not in the configuration has no channel behind its output.
            if (point->GetParentType() == list->mParent)
            {
                points.append(point);
            }
        }
        return points;
    }
    }
    return points;
}

// Builds the texts for the source list of one type, one per row that applySelection can take. An
// unknown type gives an empty list, and "Unassigned" gives a single row although it has no points.
QStringList cPreampFormBackend::sourceNames(int type) const
{
    const sSourceList* const list = SourceListOf(type);
    if (list == nullptr)
    {
        return QStringList();
    }
    if (list->mList == LIST_NONE)
    {
        return QStringList(QStringLiteral("Unassigned"));
    }
    const QList<cAudioSendPoint*> points = SourcePointsOf(list->mType);
    QStringList names;
    const bool pairs = ListedByPairs(*list) && mChannel != nullptr && mChannel->IsStereo();
    for (int row = 0; row < points.size(); row += pairs ? 2 : 1)
    {
        if (pairs)
        {
            // A last point without a partner gets no row: five points on a stereo channel give two
            // rows, 0 + 1 and 2 + 3.
            if (row + 1 < points.size())
            {
                names.append(NameOf(points.at(row)) + QStringLiteral(" + ") + NameOf(points.at(row + 1)));
            }
        }
        else
        {
            names.append(NameOf(points.at(row)));
        }
    }
    return names;
}

// Turns the chosen type and row into a left and right point and hands them to apply. How a row
// maps to points depends on the type and on whether the channel is stereo. It returns false and
// leaves the channel alone when the row names no source.
bool cPreampFormBackend::applySelection()
{
    const sSourceList* const list = SourceListOf(mSourceSelect->GetValue());
    if (list == nullptr || mChannel == nullptr)
    {
        DEBUG_ERR_TRACE("Preamp source applied without a channel or a source type");
        return false;
    }
    if (list->mList == LIST_NONE)
    {
        apply(nullptr, nullptr);
        return true;
    }
    const QList<cAudioSendPoint*> points = SourcePointsOf(list->mType);
    const bool stereo = mChannel->IsStereo();
    const int index = mSelectedSourceIndex;
    cAudioSendPoint* left = nullptr;
    cAudioSendPoint* right = nullptr;
    if (list->mList == LIST_SIG_GEN)
    {
        // The generator has a single point, so the row index is not used, and a stereo channel
        // gets that point on both legs. Here and below, QList::value gives null for an index
        // outside the list, so no range check is needed first.
        left = points.value(0);
        right = stereo ? left : nullptr;
    }
    else if (stereo && ListedByPairs(*list))
    {
        // The reverse of the halving in UpdateToReceivePoint: row 3 takes points 6 and 7.
        left = points.value(2 * index);
        right = points.value(2 * index + 1);
    }
    else if (stereo && StereoMixKind(*list))
    {
        // A stereo mix's outputs: the even/odd pair around the one chosen.
        left = points.value(index & ~1);
        // Index 4 and index 5 both give point 4 on the left and point 5 on the right.
        right = points.value(index | 1);
    }
    else if (stereo)
    {
        // A mono mix's output feeds both legs.
        left = points.value(index);
        right = left;
    }
    else
    {
        left = points.value(index);
    }
    // A null right point is an error only on a stereo channel; on a mono one it is expected, and
    // apply replaces it with the muted point.
    if (left == nullptr || (stereo && right == nullptr))
    {
        DEBUG_ERR_TRACE("Preamp source %d of type %d names no source", index, int(list->mType));
        return false;
    }
    // The current type and index are not set here; they follow when the channel reports its new
    // receive point and UpdateToReceivePoint reads it.
    apply(left, right);
    return true;
}

// Nothing was sent to the channel while the user was choosing, so reading its source again is
// enough to put the list box back.
void cPreampFormBackend::cancel()
{
    UpdateToReceivePoint();
}

// Takes down the drivers ahead of the objects that hold them. It may be called before the
// destructor, and a second call returns at once.
void cPreampFormBackend::DestroyDrivers()
{
    if (mDriversDestroyed)
    {
        return;
    }
    // Set before the first driver goes, so a channel change or receive-point signal arriving from
    // now on returns early instead of linking a destroyed driver.
    mDriversDestroyed = true;
    mSourceSelect->DestroyDriver();
    mVirtualSoundCheckSwitch->DestroyDriver();
    mVirtualSoundCheckMode->DestroyDriver();
    mPolarity->DestroyDriver();
    mTrim->DestroyDriver();
    mTrimMeterLeft->DestroyDriver();
    mTrimMeterRight->DestroyDriver();
    mPhantom48V->DestroyDriver();
    mPad->DestroyDriver();
    mSceneSafe->DestroyDriver();
    mGainCompensation->DestroyDriver();
    mSRCBypass->DestroyDriver();
    mGain->DestroyDriver();
    mStereoImageMode->DestroyDriver();
    mStereoImageWidth->DestroyDriver();
    mPreampOnSurface->DestroyDriver();
    mPreampModelType->DestroyDriver();
    mPreampModelIn->DestroyDriver();
    mTubeStage->DestroyDrivers();
    mDualStage->DestroyDrivers();
    mPreampOptions->DestroyDriver();
    // The panel is the one member here that may be null, when the constructor could not resolve
    // it.
    if (mRFInfoPanel != nullptr)
    {
        mRFInfoPanel->DestroyDrivers();
    }
}
