/*
 * Ties one rotary controller to whatever its setting assigns: a level, a pan, a zone's level or
 * source, or a scene. ConfigureFromSetting makes the parameter links in set-up and removes them in
 * take-down, reading the same stored setting both times, so the setting may change only between
 * the two. Values from a zone's source selector come back through EntrypointMessage and lead to
 * further links. For scenes and sources, turning browses, releasing the switch commits, and
 * ActionTick ends a press left idle. The count of sources, the current and browsed source and the
 * switch state are shared by the links, the browsing and the display.
 */
#include "Common/SoftControls/IPCtlrSoftCCSettingManager.h"

#include "Common/SoftControls/SoftControl.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
using namespace nIPCtlrContinuousController;

// Where a function's value link comes from.
enum eLinkSource
{
    ZERO_DB_SOURCE,
    GAIN_SOURCE,
    SEND_GAIN_SOURCE,
    PAN_SOURCE,
    SEND_PAN_SOURCE,
    ZONE_LEVEL_SOURCE,
    ZONE_SOURCE_SOURCE,
    NO_SOURCE,
};

// "Zero dB Mic-Pre" parameter 4 always holds 0.
constexpr UWORD kZerodBParameter = 0x1004;
constexpr UWORD kSelectorOutputChannel = 0x1001;
constexpr UWORD kSelectorNumberOfSources = 0x1040;
// Source k uses name parameter 0x1016 + k and colour parameter 0x102A + k. The bases lie 20 apart,
// so a 21st name would run into the first colour.
constexpr UWORD kSelectorFirstName = 0x1016;
constexpr UWORD kSelectorFirstColour = 0x102A;
constexpr UWORD kSelectorCurrentSource = 0x1041;
constexpr UWORD kSceneManagerRecall = 0x1000;
constexpr UWORD kScreenColourIn = 0x100D;
constexpr UWORD kScreenNameIn = 0x100F;
constexpr UWORD kScreenMeterIn = 0x1010;

// The limits of the screen's text areas: north, mid-area 1, mid-area 2, south.
constexpr size_t kNorthLimit = 10;
constexpr size_t kMidArea1Limit = 10;
constexpr size_t kMidArea2Limit = 9;
constexpr size_t kSouthLimit = 10;
// Selection displays set their south text centred.
constexpr UBYTE kSelectionAlignment = 1;
constexpr size_t kSceneNameLength = 20;
constexpr UWORD kFirstUnstoredScene = 500;
// Divided by 100 this gives scene 499, the last one below kFirstUnstoredScene, so the two limits
// have to move together.
constexpr UWORD kHighestShownSceneValue = 49999;

// Channel name and colour managers by key type 1 to 14: the first name and colour parameters of each.
struct sNameColourRow
{
    const char* object;
    UWORD nameBase;
    UWORD colourBase;
};
// Indexed by key type minus 1, so the rows must stay in the order of the channel strip types. The
// channel's number is added to both bases.
constexpr sNameColourRow kNameColourRows[] = {
    {"Input Channel Name Colour Manager", 0x1000, 0x1060},
    {"Mono Group Channel Name Colour Manager", 0x1000, 0x1038},
    {"Stereo Group Channel Name Colour Manager", 0x1000, 0x101C},
    {"Mono Aux Channel Name Colour Manager", 0x1000, 0x1038},
    {"Stereo Aux Channel Name Colour Manager", 0x1000, 0x101C},
    {"Mono FX Send Channel Name Colour Manager", 0x1000, 0x1010},
    {"Stereo FX Send Channel Name Colour Manager", 0x1000, 0x1010},
    {"Main Channel Name Colour Manager", 0x1000, 0x1006},
    {"Mono Matrix Channel Name Colour Manager", 0x1000, 0x1038},
    {"Stereo Matrix Channel Name Colour Manager", 0x1000, 0x101C},
    {"FX Return Channel Name Colour Manager", 0x1000, 0x1010},
    {"DCA Channel Name Colour Manager", 0x1000, 0x1010},
    {"Monitor Channel Name Colour Manager", 0x1000, 0x1002},
};
// The stereo in-ear has one name and one colour whatever its number.
constexpr sNameColourRow kInEarRow = {"Monitor Channel Name Colour Manager", 0x1001, 0x1003};
static_assert(sizeof(kNameColourRows) / sizeof(kNameColourRows[0]) == 13, "key types 1 to 13");

// Copies at most limit characters of text and terminates.
void Cut(char* out, size_t size, const char* text, size_t limit)
{
    // size must be at least 1, because size - 1 would otherwise wrap to a huge value, and text
    // must not be null. The length counts bytes: 12 characters with a limit of 9 and a buffer of
    // 21 give 9 bytes and the terminator.
    const size_t length = std::min(std::min(strlen(text), limit), size - 1);
    memcpy(out, text, length);
    out[length] = '\0';
}

// These two functions browse on the screen while the switch is held, so the display timeout
// applies to them alone.
bool IsSelectionFunction(eFunction function)
{
    return function == ZONE_CONTROL_SOURCE || function == SCENE_SELECT;
}


// One row per function but scenes, in function order; a missing meter parameter (a DCA's) makes no meter link.
struct sLinkRow
{
    eFunction function;
    eLinkSource source;
    bool twoWay;
    bool nameColour;
    bool meter;
};
// Looked up by the function's numeric value, so a new function needs its row at the matching
// position. The assertion below checks the number of rows, not their order.
constexpr sLinkRow kLinkRows[] = {
    {UNUSED, ZERO_DB_SOURCE, false, false, false},
    {INPUT_LEVEL, GAIN_SOURCE, true, true, true},
    {MIX_LEVEL, GAIN_SOURCE, true, true, true},
    {DCA_LEVEL, GAIN_SOURCE, true, true, true},
    {AUX_SEND_LEVEL, SEND_GAIN_SOURCE, true, true, true},
    {FX_SEND_LEVEL, SEND_GAIN_SOURCE, true, true, true},
    {MATRIX_SEND_LEVEL, SEND_GAIN_SOURCE, true, true, true},
    {CHANNEL_PAN, PAN_SOURCE, true, true, false},
    {AUX_SEND_PAN, SEND_PAN_SOURCE, true, true, false},
    {FX_SEND_PAN, SEND_PAN_SOURCE, true, true, false},
    {MATRIX_SEND_PAN, SEND_PAN_SOURCE, true, true, false},
    {GAIN_LEVEL, NO_SOURCE, false, false, false},
    {ZONE_CONTROL_LEVEL, ZONE_LEVEL_SOURCE, false, false, false},
    {ZONE_CONTROL_SOURCE, ZONE_SOURCE_SOURCE, false, false, false},
};
static_assert(sizeof(kLinkRows) / sizeof(kLinkRows[0]) == SCENE_SELECT, "a row for every function but scenes");
} // namespace

cIPCtlrSoftCCSettingManager::cIPCtlrSoftCCSettingManager(const char* name,
                                                         const cIPCtlrContinuousControllerSetting& setting,
                                                         const char* managerName, UWORD echoParameter,
                                                         const char* displayPrefix,
                                                         cIPCtlrSoftCCSettingOwner* manager, UBYTE managerType,
                                                         UBYTE managerIndex, UBYTE controllerIndex,
                                                         cSoftControlAssignmentHelpers* helpers)
    : cNetObject(name, kNumberOfParameters, true), mSetting(setting), mEchoParameter(echoParameter),
      mManager(manager), mManagerType(managerType), mManagerIndex(managerIndex),
      mControllerIndex(controllerIndex), mHelpers(helpers)
{
    // A null name becomes an empty one here, since Cut takes the string's length. Passing the
    // buffer size as the limit leaves the size - 1 bound in Cut to decide.
    Cut(mManagerName, sizeof(mManagerName), managerName != nullptr ? managerName : "", sizeof(mManagerName));
    Cut(mDisplayPrefix, sizeof(mDisplayPrefix), displayPrefix != nullptr ? displayPrefix : "",
        sizeof(mDisplayPrefix));
    // Must come after both names are copied: the links made here use the manager name as a
    // destination and build the screen's name from the display prefix.
    ConfigureFromSetting(0);
}

cIPCtlrSoftCCSettingManager::~cIPCtlrSoftCCSettingManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- links of a setting

void cIPCtlrSoftCCSettingManager::ConfigureFromSetting(UBYTE remove)
{
    // With remove at 0 this sets up the links of mSetting, otherwise it takes them down. Both
    // directions work out the names and parameters afresh from the same members, so those members
    // must still hold the old values during a take-down.
    const eFunction function = mSetting.GetFunction();
    if (function == SCENE_SELECT)
    {
        ConfigureSceneSelect(remove);
        return;
    }
    // Guards the table index below. SCENE_SELECT has no row and has already been handled above.
    if (function < UNUSED || function >= SCENE_SELECT || mHelpers == nullptr)
    {
        return;
    }
    const sLinkRow& row = kLinkRows[function];
    char source[cSoftControlAssignmentHelpersBase::kNameLength] = "";
    UWORD parameter = 0;
    // Without a source neither a range is sent nor a link made. GAIN_LEVEL always ends here, as
    // does a channel function whose strip does not exist.
    if (!LinkSource(row.source, source, parameter))
    {
        return;
    }
    if (function == UNUSED && remove == 0)
    {
        SetScreenColour(0);
    }
    // The links to the zone's output channel are handled here in take-down only. In set-up the
    // channel is not known yet: it arrives later as M_ZONE_OUTPUT_CHANNEL over the link made
    // below, and that message makes them.
    if (function == ZONE_CONTROL_LEVEL && remove != 0)
    {
        LinkZoneOutputChannel(remove);
    }
    // In the same way, the name, colour and current source links are made when M_NUMBER_OF_SOURCES
    // arrives, so set-up does nothing about them here.
    if (function == ZONE_CONTROL_SOURCE && remove != 0)
    {
        LinkSourceSelectorSourceNamesAndColours(remove);
    }
    // With the audio taper the setting's own minimum, maximum and level type are passed over in
    // favour of a fixed range of 0 to 255.
    if (mSetting.GetAudioTaper())
    {
        SendRange(0, 255, false);
    }
    else
    {
        SendRange(mSetting.GetMinGain(), mSetting.GetMaxGain(), mSetting.GetLevelType());
    }
    const bool zone = row.source == ZONE_LEVEL_SOURCE || row.source == ZONE_SOURCE_SOURCE;
    // A zone function first needs to learn something, its output channel or its number of sources,
    // so the selector's value goes to a method of this object. Other functions link their value
    // straight to the manager's echo parameter.
    const UWORD destination = row.source == ZONE_LEVEL_SOURCE    ? M_ZONE_OUTPUT_CHANNEL
                              : row.source == ZONE_SOURCE_SOURCE ? M_NUMBER_OF_SOURCES
                                                                 : mEchoParameter;
    Link(source, parameter, zone ? GetName() : mManagerName, destination, row.twoWay, true, remove);
    // Controllers share screens, so just those of the first row wire up a name, colour and meter.
    // A second one doing so would put a rival source on the same screen.
    if (row.nameColour && IsUpperController())
    {
        LinkToChannelNameColourManager(mSetting.GetChannelStripKey(), remove);
    }
    if (row.meter && IsUpperController())
    {
        LinkToMeteringPoint(mHelpers->GetMeterParameter(mSetting.GetChannelStripKey()), remove);
    }
}

void cIPCtlrSoftCCSettingManager::ConfigureSceneSelect(UBYTE remove)
{
    // One scene spans 100 steps of the controller, so a minimum of 200 starts the selection at
    // scene 2. NewSetting zeroes the selection before set-up, and this line then gives it its real
    // start.
    mSceneSelection = UWORD(mSetting.GetMinGain() / 100);
    SendRange(mSetting.GetMinGain(), mSetting.GetMaxGain(), mSetting.GetLevelType());
    LinkToSceneManager(remove);
}

// Finds the object name and parameter that feed the controller, and returns false if there is
// nothing to link. The kind is an int because eLinkSource is local to this source file and a
// header cannot name it. name must have room for kNameLength characters, and mHelpers must not be
// null, which ConfigureFromSetting checks first.
bool cIPCtlrSoftCCSettingManager::LinkSource(int kind, char* name, UWORD& parameter) const
{
    const eLinkSource source = eLinkSource(kind);
    const sChannelStripKey key = mSetting.GetChannelStripKey();
    const sChannelStripKey to = mSetting.GetToChannelStripKey();
    switch (source)
    {
    case ZERO_DB_SOURCE:
        mHelpers->GetZerodBNetObjectName(name);
        parameter = kZerodBParameter;
        return true;
    // Selector links depend on the setting's selector number and not on a channel strip, so they
    // return before the check that the strip exists.
    case ZONE_LEVEL_SOURCE:
    case ZONE_SOURCE_SOURCE:
        SourceSelectorName(name, cSoftControlAssignmentHelpersBase::kNameLength);
        parameter = source == ZONE_LEVEL_SOURCE ? kSelectorOutputChannel : kSelectorNumberOfSources;
        return true;
    case NO_SOURCE:
        return false;
    default:
        break;
    }
    // Covers the strip itself. The target strip of a send is not checked here; the test at the end
    // still turns down an empty name or a parameter of 0.
    if (!mHelpers->ChannelExists(key))
    {
        return false;
    }
    switch (source)
    {
    case GAIN_SOURCE:
        mHelpers->GetGainNetObjectName(name, key);
        parameter = mHelpers->GetGainParameter(key);
        break;
    case SEND_GAIN_SOURCE:
        mHelpers->GetSendGainNetObjectName(name, key, to);
        parameter = mHelpers->GetSendGainParameter(key, to);
        break;
    case PAN_SOURCE:
        mHelpers->GetPanNetObjectName(name, key);
        parameter = mHelpers->GetPanParameter(key);
        break;
    // Only SEND_PAN_SOURCE is left at this point, as the remaining kinds have returned from the
    // first switch.
    default:
        mHelpers->GetSendPanNetObjectName(name, key, to);
        parameter = mHelpers->GetSendPanParameter(key, to);
        break;
    }
    return parameter != 0 && name[0] != '\0';
}

void cIPCtlrSoftCCSettingManager::SendRange(UWORD minimum, UWORD maximum, bool levelType)
{
    if (mManager != nullptr)
    {
        mManager->InformControllerRange(mControllerIndex, minimum, maximum, levelType);
    }
}

// Links the gain of the channel last reported by the zone to the manager's echo parameter, both
// ways, so the controller works on that channel directly. It reads mZoneOutputChannel in both
// directions, so a take-down finds the right links only while that key is unchanged. A channel
// that does not exist blanks the screen in set-up and is passed over in take-down.
void cIPCtlrSoftCCSettingManager::LinkZoneOutputChannel(UBYTE remove)
{
    if (mHelpers != nullptr && mHelpers->ChannelExists(mZoneOutputChannel))
    {
        char gain[cSoftControlAssignmentHelpersBase::kNameLength] = "";
        mHelpers->GetGainNetObjectName(gain, mZoneOutputChannel);
        Link(gain, mHelpers->GetGainParameter(mZoneOutputChannel), mManagerName, mEchoParameter, true, true,
             remove);
        if (IsUpperController())
        {
            LinkToMeteringPoint(mHelpers->GetMeterParameter(mZoneOutputChannel), remove);
        }
    }
    else if (remove == 0)
    {
        BlankScreen();
    }
}

// Takes two bytes, the strip type and then the strip number. The old links go first because their
// names come from the key that is overwritten next. A message that is too short returns before
// that and leaves the present links as they are.
void cIPCtlrSoftCCSettingManager::LinkZoneOutputChannel(const cJVNetMessage& message)
{
    if (!HasData(message, 2))
    {
        return;
    }
    LinkZoneOutputChannel(1);
    mZoneOutputChannel.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(0));
    mZoneOutputChannel.mChannelStripTypeNumber = message.GetDataBufferUBYTE(1);
    LinkZoneOutputChannel(0);
}

void cIPCtlrSoftCCSettingManager::LinkSourceSelectorSourceNamesAndColours(UBYTE remove)
{
    // Covers the sources counted at this moment, so mNumberOfSources must match the links that
    // were made.
    LinkSources(0, mNumberOfSources, remove);
    char selector[cSoftControlAssignmentHelpersBase::kNameLength] = "";
    SourceSelectorName(selector, sizeof(selector));
    // Two-way: a change at the selector arrives in ZoneCurrentSource, and a choice made here goes
    // out when SourceSwitchChanged informs CURRENT_SOURCE.
    Link(selector, kSelectorCurrentSource, GetName(), CURRENT_SOURCE, true, true, remove);
}

// Works on sources from first up to but not including end, and does nothing if first is not below
// end. For k = 2 the selector's parameters 0x1018 and 0x102C feed FIRST_SOURCE_NAME + 2 and
// FIRST_SOURCE_COLOUR + 2.
void cIPCtlrSoftCCSettingManager::LinkSources(UBYTE first, UBYTE end, UBYTE remove)
{
    char selector[cSoftControlAssignmentHelpersBase::kNameLength] = "";
    SourceSelectorName(selector, sizeof(selector));
    for (UBYTE k = first; k < end; ++k)
    {
        Link(selector, UWORD(kSelectorFirstName + k), GetName(), UWORD(FIRST_SOURCE_NAME + k), false, true, remove);
        Link(selector, UWORD(kSelectorFirstColour + k), GetName(), UWORD(FIRST_SOURCE_COLOUR + k), false, true,
             remove);
    }
}

void cIPCtlrSoftCCSettingManager::LinkToSceneManager(UBYTE remove)
{
    if (mHelpers != nullptr)
    {
        // Runs from this object to the scene manager, one way. RecallSelectedScene informs
        // SCENE_TO_RECALL to set off a recall.
        Link(GetName(), SCENE_TO_RECALL, mHelpers->GetSceneManagerName(), kSceneManagerRecall, false, false, remove);
    }
}

void cIPCtlrSoftCCSettingManager::LinkToChannelNameColourManager(sChannelStripKey key, UBYTE remove)
{
    const int type = int(key.mChannelStripType);
    // Keeps type - 1 inside the table. The stereo in-ear is the top type accepted and has its own
    // row, so it never indexes the table.
    if (type < INPUT_CHANNEL || type > STEREO_IEM_CHANNEL || mHelpers == nullptr)
    {
        return;
    }
    const bool inEar = type == STEREO_IEM_CHANNEL;
    const sNameColourRow& row = inEar ? kInEarRow : kNameColourRows[type - 1];
    const UWORD n = inEar ? 0 : key.mChannelStripTypeNumber;
    char object[cSoftControlAssignmentHelpersBase::kNameLength] = "";
    snprintf(object, sizeof(object), "%s%s", mHelpers->GetEnginePrefix(), row.object);
    char screen[cSoftControlAssignmentHelpersBase::kNameLength] = "";
    ScreenManagerName(screen, sizeof(screen));
    // In the Main Channel row, for instance, channel number 2 gives name parameter 0x1002 and
    // colour parameter 0x1008.
    Link(object, UWORD(row.nameBase + n), screen, kScreenNameIn, false, true, remove);
    Link(object, UWORD(row.colourBase + n), screen, kScreenColourIn, false, true, remove);
}

void cIPCtlrSoftCCSettingManager::LinkToMeteringPoint(UWORD meterParameter, UBYTE remove)
{
    if (mManager == nullptr)
    {
        return;
    }
    char screen[cSoftControlAssignmentHelpersBase::kNameLength] = "";
    ScreenManagerName(screen, sizeof(screen));
    Link(mManager->GetMeteringRepeaterName(), meterParameter, screen, kScreenMeterIn, false, false, remove);
}

void cIPCtlrSoftCCSettingManager::Link(const char* source, UWORD sourceParameter, const char* destination,
                                       UWORD destinationParameter, bool twoWay, bool sync, UBYTE remove)
{
    cSoftControl::Link(source, sourceParameter, destination, destinationParameter, twoWay, sync, remove != 0);
}

// ---------------------------------------------------------------- calls of the controller manager

void cIPCtlrSoftCCSettingManager::NewSetting(const cIPCtlrContinuousControllerSetting& setting)
{
    // The order matters: the take-down reads the old setting, so it must run before the
    // assignment. The selections are cleared before the new set-up, because that may write
    // mSceneSelection itself.
    ConfigureFromSetting(1);
    mSetting = setting;
    mCurrentSource = 0;
    mBrowsedSource = 0;
    mSceneSelection = 0;
    ConfigureFromSetting(0);
    mRebuild = false;
}

bool cIPCtlrSoftCCSettingManager::MixerConfigurationDependent() const
{
    // A range test, so it relies on the group, aux, FX send, main and matrix types being numbered
    // without a gap between these two ends.
    const auto isMix = [](sChannelStripKey key)
    { return key.mChannelStripType >= MONO_GROUP_CHANNEL && key.mChannelStripType <= STEREO_MATRIX_CHANNEL; };
    const eFunction function = mSetting.GetFunction();
    // A send counts through its target as well, so an input's send to an aux depends on the mixer
    // configuration. The two zone functions count whatever their keys hold, since their channel or
    // sources are learnt at run time.
    return isMix(mSetting.GetChannelStripKey()) || isMix(mSetting.GetToChannelStripKey()) ||
           function == ZONE_CONTROL_LEVEL || function == ZONE_CONTROL_SOURCE;
}

bool cIPCtlrSoftCCSettingManager::InputConfigurationDependent() const
{
    return mSetting.GetChannelStripKey().mChannelStripType == INPUT_CHANNEL;
}

// Turning only moves the selection and the display; nothing is recalled or switched until the
// switch is released. Functions other than the two selections need nothing here, as their values
// travel over the links.
void cIPCtlrSoftCCSettingManager::CCValueChanged(UWORD value)
{
    const eFunction function = mSetting.GetFunction();
    if (function == SCENE_SELECT)
    {
        if (mManager == nullptr || !mManager->GetLocalDeviceLinking())
        {
            return;
        }
        // A value of 12345 selects scene 123. Values above 49999 are still stored but not shown,
        // and RecallSelectedScene turns them down.
        mSceneSelection = UWORD(value / 100);
        if (value <= kHighestShownSceneValue)
        {
            DisplaySceneSelection(mSceneSelection);
        }
        // Each movement starts the countdown afresh, so a press does not time out while the user
        // is still turning.
        mDisplayTimeout = kDisplayTimeout;
    }
    else if (function == ZONE_CONTROL_SOURCE)
    {
        // The high byte is the source and the low byte the position within it: 700 gives source 2.
        // This matches the range sent by ZoneNumberOfSources.
        mBrowsedSource = UBYTE(value >> 8);
        if (mBrowsedSource < mNumberOfSources)
        {
            DisplaySourceSelection(mBrowsedSource);
        }
        mDisplayTimeout = kDisplayTimeout;
    }
}

void cIPCtlrSoftCCSettingManager::RotarySwitchStateChanged(bool pressed, bool fromManager)
{
    // A repeated report of the same state must do nothing, otherwise a second press would save the
    // already cleared colour and a second release would recall the scene again.
    if (pressed == mPushSwitchState)
    {
        return;
    }
    // Set before the handlers run, because ShowSelection reads it to choose between the browsing
    // layout and the resting one.
    mPushSwitchState = pressed;
    if (mSetting.GetFunction() == SCENE_SELECT)
    {
        SceneSwitchChanged(pressed, fromManager);
    }
    else if (mSetting.GetFunction() == ZONE_CONTROL_SOURCE)
    {
        SourceSwitchChanged(pressed, fromManager);
    }
}

// A press opens the scene browser and a release closes it. A release with fromManager set closes
// it without a recall, so only the user's own release commits the selection.
void cIPCtlrSoftCCSettingManager::SceneSwitchChanged(bool pressed, bool fromManager)
{
    if (mManager == nullptr || !mManager->GetLocalDeviceLinking())
    {
        return;
    }
    cIPCtlrSoftCCScreen* screen = Screen();
    if (pressed)
    {
        // Read before the next line clears the colour; the release puts this value back.
        mSavedChannelColour = screen != nullptr ? screen->GetLCDChannelColour() : 0;
        SetScreenColour(0);
        mDisplayTimeout = kDisplayTimeout;
        if (screen != nullptr)
        {
            screen->ClearTextRestoreCountdown();
        }
        DisplaySceneSelection(mSceneSelection);
        return;
    }
    if (!fromManager)
    {
        RecallSelectedScene();
    }
    if (screen != nullptr)
    {
        screen->SetLCDChannelColour(mSavedChannelColour);
        screen->SetMidAreaText1("");
        screen->CurrentViewChanged(mManager->GetCurrentLCDView());
    }
}

// The caller has already checked mManager. Permission is tested first, and a refusal is reported
// to the manager, while a scene out of range is only traced.
void cIPCtlrSoftCCSettingManager::RecallSelectedScene()
{
    if (!mManager->GetCurrentUserPermission(nPermissions::SCENE_RECALL))
    {
        mManager->NotifyPermissionBlocked();
        return;
    }
    const sRoleProfile role = mManager->GetCurrentRoleProfile();
    // Both ends of the role's range are allowed. With scenes 10 to 20, selection 20 is recalled
    // and 21 is not; 500 and above are refused whatever the role.
    if (mSceneSelection >= kFirstUnstoredScene || mSceneSelection < role.mStartScene ||
        mSceneSelection > role.mEndScene)
    {
        DEBUG_ERR_TRACE("Scene %d is outside the role's scenes %d to %d", int(mSceneSelection),
                        int(role.mStartScene), int(role.mEndScene));
        return;
    }
    InformParameterUWORD(SCENE_TO_RECALL, mSceneSelection);
}

void cIPCtlrSoftCCSettingManager::SourceSwitchChanged(bool pressed, bool fromManager)
{
    if (pressed)
    {
        // Browsing starts from the source in use, not from wherever an earlier browse was left.
        mBrowsedSource = mCurrentSource;
        mDisplayTimeout = kDisplayTimeout;
    }
    else if (fromManager)
    {
        if (mManager != nullptr)
        {
            // A release by the manager drops the choice, so the controller is moved back to the
            // current source. Otherwise its value would still stand at the browsed one.
            mManager->InformControllerValue(mControllerIndex, UWORD(mCurrentSource << 8));
        }
    }
    else if (mBrowsedSource != mCurrentSource)
    {
        // An unchanged choice sends nothing. A changed one is stored first, so the display below
        // already shows the new source.
        mCurrentSource = mBrowsedSource;
        InformParameterUBYTE(CURRENT_SOURCE, mCurrentSource);
    }
    DisplaySourceSelection(mCurrentSource);
}

// Takes the selector's count, adjusts the links and sizes the controller's range, 256 steps for
// each source. Three sources give 0 to 767, whose high byte runs from 0 to 2.
void cIPCtlrSoftCCSettingManager::ZoneNumberOfSources(UBYTE number)
{
    // The count bounds later indexing of the name and colour arrays, so it is cut before it is
    // stored.
    if (number > kMaximumSources)
    {
        DEBUG_ERR_TRACE("Number of sources %d cut to %d", int(number), int(kMaximumSources));
        number = kMaximumSources;
    }
    // Fewer sources than before: the links of the ones gone would outlive the next take-down, which
    // counts only the present ones.
    LinkSources(number, mNumberOfSources, 1);
    // Stored after the removal above, which needs the old count: going from 5 sources to 3 removes
    // the links of sources 3 and 4.
    mNumberOfSources = number;
    LinkSourceSelectorSourceNamesAndColours(0);
    // No sources leave nothing to browse; the top would wrap round below 0.
    SendRange(0, number == 0 ? 0 : UWORD(number * 256 - 1), false);
}

// Follows a change made at the selector. The browsed source is moved too, which ends any
// difference that a release would commit, and the controller is set to the start of the source's
// span: source 2 gives 512.
void cIPCtlrSoftCCSettingManager::ZoneCurrentSource(UBYTE source)
{
    mCurrentSource = source;
    mBrowsedSource = source;
    DisplaySourceSelection(mCurrentSource);
    if (mManager != nullptr)
    {
        mManager->InformControllerValue(mControllerIndex, UWORD(source << 8));
    }
}

// ---------------------------------------------------------------- messages and tick

void cIPCtlrSoftCCSettingManager::EntrypointMessage(cJVNetMessage& message)
{
    // Links that name this object as their destination deliver here, with the destination
    // parameter as the method. The name and colour methods are blocks of kMaximumSources numbers,
    // so the offset into a block is a valid array index. Anything unknown goes to the base class.
    const UWORD method = message.mMethod;
    if (method == CURRENT_SOURCE)
    {
        if (HasData(message, 1))
        {
            ZoneCurrentSource(message.GetDataBufferUBYTE(0));
        }
    }
    else if (method >= FIRST_SOURCE_NAME && method < FIRST_SOURCE_NAME + kMaximumSources)
    {
        ReceiveSourceName(message, UBYTE(method - FIRST_SOURCE_NAME));
    }
    else if (method >= FIRST_SOURCE_COLOUR && method < FIRST_SOURCE_COLOUR + kMaximumSources)
    {
        ReceiveSourceColour(message, UBYTE(method - FIRST_SOURCE_COLOUR));
    }
    else if (method == M_ZONE_OUTPUT_CHANNEL)
    {
        LinkZoneOutputChannel(message);
    }
    else if (method == M_NUMBER_OF_SOURCES)
    {
        if (HasData(message, 1))
        {
            ZoneNumberOfSources(message.GetDataBufferUBYTE(0));
        }
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cIPCtlrSoftCCSettingManager::ReceiveSourceName(const cJVNetMessage& message, UBYTE source)
{
    // Up to the first NUL or the end of the data, whichever comes first.
    const UBYTE* data = message.GetDataBuffer();
    size_t length = 0;
    while (length < message.GetLength() && length < size_t(kSourceNameLength) && data[length] != 0)
    {
        ++length;
    }
    // An empty name copies nothing, so memcpy is not handed a buffer pointer that may be null.
    if (length > 0)
    {
        memcpy(mSourceNames[source], data, length);
    }
    // An empty message therefore clears the name. The longest name puts the terminator at index
    // kSourceNameLength, so each entry needs one character more than that.
    mSourceNames[source][length] = '\0';
    // Drawn again whichever source was named, since the browser also shows the neighbours of the
    // browsed source.
    DisplaySourceSelection(mBrowsedSource);
}

void cIPCtlrSoftCCSettingManager::ReceiveSourceColour(const cJVNetMessage& message, UBYTE source)
{
    if (!HasData(message, 1))
    {
        return;
    }
    // Kept for any source, so that DisplaySourceSelection has the colour at hand when browsing
    // gets there; the screen changes at once only for the current one.
    mSourceColours[source] = message.GetDataBufferUBYTE(0);
    if (source == mCurrentSource)
    {
        SetScreenColour(mSourceColours[source]);
    }
}

bool cIPCtlrSoftCCSettingManager::HasData(const cJVNetMessage& message, UWORD length) const
{
    // Longer messages pass; the callers read just the first bytes they asked for.
    if (message.GetLength() >= length)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: method 0x%04X needs %d bytes, has %d", GetName(), unsigned(message.mMethod),
                    int(length), int(message.GetLength()));
    return false;
}

void cIPCtlrSoftCCSettingManager::ActionTick()
{
    // The countdown runs only while the switch is held in a selection function. Stopping at 0
    // keeps the decrement below from wrapping and lets the release be requested once per
    // countdown.
    if (!mPushSwitchState || !IsSelectionFunction(mSetting.GetFunction()) || mDisplayTimeout == 0)
    {
        return;
    }
    if (--mDisplayTimeout == 0 && mManager != nullptr)
    {
        mManager->SetCCSwitchState(mControllerIndex, false);
    }
}

// ---------------------------------------------------------------- the screen

void cIPCtlrSoftCCSettingManager::DisplaySourceSelection(UBYTE source)
{
    // With no sources there is nothing to show, which is normal before the count has arrived, so
    // only an index beyond a known count is traced.
    if (source >= mNumberOfSources)
    {
        if (mNumberOfSources != 0)
        {
            DEBUG_ERR_TRACE("Invalid Source, Source = %d, mNumberOfSources = %d", int(source),
                            int(mNumberOfSources));
        }
        return;
    }
    // The ends of the list have an empty neighbour. With three sources, source 2 shows source 1
    // before it and nothing after it.
    const char* previous = source > 0 ? mSourceNames[source - 1] : "";
    const char* next = source + 1 < mNumberOfSources ? mSourceNames[source + 1] : "";
    ShowSelection("Source Sel", previous, mSourceNames[source], next);
    SetScreenColour(mSourceColours[source]);
}

void cIPCtlrSoftCCSettingManager::DisplaySceneSelection(UWORD scene)
{
    char previous[kSceneNameLength + 1] = "";
    char current[kSceneNameLength + 1] = "";
    char next[kSceneNameLength + 1] = "";
    // A scene without a header shows an empty name, as the ends of the range do.
    if (mManager != nullptr)
    {
        // The first scene of the setting has no predecessor on show, and scene > 0 keeps scene - 1
        // from wrapping to 65535. With limits 200 and 599 the scenes run from 2 to 5, so 2 has an
        // empty previous name and 5 an empty next one.
        if (scene != mSetting.GetMinGain() / 100 && scene > 0 &&
            !mManager->GetSceneName(UWORD(scene - 1), previous, sizeof(previous)))
        {
            previous[0] = '\0';
        }
        if (!mManager->GetSceneName(scene, current, sizeof(current)))
        {
            current[0] = '\0';
        }
        if (scene != mSetting.GetMaxGain() / 100 && !mManager->GetSceneName(UWORD(scene + 1), next, sizeof(next)))
        {
            next[0] = '\0';
        }
    }
    ShowSelection("Scene Sel", previous, current, next);
}

void cIPCtlrSoftCCSettingManager::ShowSelection(const char* north, const char* previous, const char* current,
                                                const char* next)
{
    cIPCtlrSoftCCScreen* screen = Screen();
    if (screen == nullptr)
    {
        return;
    }
    // Larger than all four area limits, so the limit and not the buffer decides where a text is
    // cut.
    char text[kSceneNameLength + 1];
    // While the switch is held, the title, both neighbours and the selection are shown. At rest
    // only the current name stays, and it is also written to view 0's own text.
    if (mPushSwitchState)
    {
        Cut(text, sizeof(text), north, kNorthLimit);
        screen->SetNorthTextWidget(text);
        Cut(text, sizeof(text), previous, kMidArea1Limit);
        screen->SetMidAreaText1(text);
        Cut(text, sizeof(text), next, kSouthLimit);
        screen->SetSouthTextWidget(kSelectionAlignment, text);
        Cut(text, sizeof(text), current, kMidArea2Limit);
        screen->SetMidAreaText2(text);
        return;
    }
    screen->SetNorthTextWidget("");
    screen->SetMidAreaText1("");
    Cut(text, sizeof(text), current, kMidArea2Limit);
    screen->SetMidAreaText2(text);
    screen->SetView0MidAreaText2(text);
    screen->SetSouthTextWidget(kSelectionAlignment, "");
}

// Used when a zone's output channel does not exist, so that the texts and colour of the former
// channel do not linger. The north text is left alone.
void cIPCtlrSoftCCSettingManager::BlankScreen()
{
    cIPCtlrSoftCCScreen* screen = Screen();
    if (screen == nullptr)
    {
        return;
    }
    screen->SetMidAreaText1("");
    screen->SetMidAreaText2("");
    screen->SetView0MidAreaText2("");
    screen->SetSouthTextWidget(kSelectionAlignment, "");
    screen->SetLCDChannelColour(0);
}

void cIPCtlrSoftCCSettingManager::SetScreenColour(UBYTE colour)
{
    if (cIPCtlrSoftCCScreen* screen = Screen())
    {
        screen->SetLCDChannelColour(colour);
    }
}

cIPCtlrSoftCCScreen* cIPCtlrSoftCCSettingManager::Screen() const
{
    // A manager without screens has nothing to show on; no division by 0.
    if (mManager == nullptr || mManager->GetNumberOfScreens() == 0)
    {
        return nullptr;
    }
    // Controllers beyond the number of screens wrap round: with 4 screens, controllers 1 and 5
    // both use screen 1.
    return mManager->GetCCScreen(UBYTE(mControllerIndex % mManager->GetNumberOfScreens()));
}

bool cIPCtlrSoftCCSettingManager::IsUpperController() const
{
    // False without a manager or with no screens, so callers need no check of their own before
    // linking to a screen.
    return mManager != nullptr && mControllerIndex < mManager->GetNumberOfScreens();
}

void cIPCtlrSoftCCSettingManager::ScreenManagerName(char* name, size_t size) const
{
    // Indices count from 0 and the names from 01, so controller 0 gets "LCD Screen Manager 01"
    // after the prefix. The index is not wrapped to the number of screens, which is why the
    // callers first ask IsUpperController.
    snprintf(name, size, "%s LCD Screen Manager %02d", mDisplayPrefix, int(mControllerIndex) + 1);
}

void cIPCtlrSoftCCSettingManager::SourceSelectorName(char* name, size_t size) const
{
    snprintf(name, size, "%sSource Select Controller %02d", mHelpers != nullptr ? mHelpers->GetEnginePrefix() : "",
             int(mSetting.GetSourceSelectorNumber()) + 1);
}
