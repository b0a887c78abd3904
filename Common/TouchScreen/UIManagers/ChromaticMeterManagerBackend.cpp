/*
 * Holds threshold, colour and profile in parallel lists indexed by band number, and carries
 * changes both ways. Inward, EntrypointMessage checks and decodes a whole table on the syscall
 * thread and queues it; meterSettingsChangedInternalSlot then applies it to the lists and controls
 * on the GUI thread and announces the bands. Outward, a setter stores the value, emits its signal
 * and has the matching Save method send that one band through InformBand. Received tables bypass
 * the setters, so applying one does not itself send anything back.
 */
#include "Common/TouchScreen/UIManagers/ChromaticMeterManagerBackend.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ChromaticMeterSettings.h"

#include <algorithm>
#include <utility>

// Rows stand in band-number order because the constructor picks them by index. The two words bound
// the band's threshold control; setMeterThreshold has its own, wider limit of 0 to 0xFFFF.
const std::array<cChromaticMeterManagerBackend::sBandDescription, NUMBER_OF_CHROMATIC_METER_BANDS>
    cChromaticMeterManagerBackend::METER_BAND_DESCRIPTIONS = {{
        {"Upper Nominal", CHROMATIC_UPPER_NOMINAL, 0x5800, 0x9200},
        {"Nominal", CHROMATIC_NOMINAL, 0x6200, 0x9200},
        {"Lower Nominal", CHROMATIC_LOWER_NOMINAL, 0x5000, 0x9200},
        {"Signal Present", CHROMATIC_SIGNAL_PRESENT, 0x3800, 0x9200},
        {"Active 'Open Mic'", CHROMATIC_OPEN_MIC, 0x3800, 0x9200},
        {"Inactive", CHROMATIC_INACTIVE, 0x3800, 0x9200},
    }};

// A row's position must equal its profile number, since the list boxes are filled in this order
// and then selected with setCurrentIndex(profile): CHROMATIC_INSTANT is 2 and so has to be the
// third row.
const std::array<cChromaticMeterManagerBackend::sProfileDescription, NUMBER_OF_CHROMATIC_PROFILES>
    cChromaticMeterManagerBackend::INTENSITY_PROFILE_DESCRIPTIONS = {{
        {CHROMATIC_VARIABLE_1, "Variable 1"},
        {CHROMATIC_VARIABLE_2, "Variable 2"},
        {CHROMATIC_INSTANT, "Instant"},
        {CHROMATIC_INTERPOLATE, "Interpolate"},
    }};

namespace
{
constexpr UBYTE kReadInterval = 50;
// The bands' defaults are the surface's, which its settings object starts from.
constexpr const auto& kDefaults = cChromaticMeterSettings::kDefaults;
// An HSL lightness (0 to 255) at or above this is too pale for a lamp; white alone is kept.
constexpr int kPaleLightness = 200;
} // namespace

cChromaticMeterManagerBackend::cChromaticMeterManagerBackend(const std::string& prefix, QObject* parent)
    : QObject(parent),
      cNetObject(kName, kNumberOfParameters),
      mSettingsPath(prefix + kSettingsName),
      mThresholdDrivers(new QQmlObjectListModel<cQtSignalSlotContinuousControllerDriver>(this)),
      mIntensityDrivers(new QQmlObjectListModel<cQtListBoxBackendBase>(this))
{
    QStringList profileTexts;
    QList<eChromaticMeterItensityProfile> profiles;
    for (const sProfileDescription& profile : INTENSITY_PROFILE_DESCRIPTIONS)
    {
        profileTexts.append(QString::fromLatin1(profile.mText));
        profiles.append(profile.mProfile);
    }
    for (UBYTE band = 0; band < NUMBER_OF_CHROMATIC_METER_BANDS; ++band)
    {
        const sBandDescription& description = METER_BAND_DESCRIPTIONS[band];
        mLabels.append(QString::fromLatin1(description.mLabel));
        mThresholds.append(int(kDefaults[band].mThreshold));
        // Colours are kept as the "#rrggbb" text that name() gives, without alpha: 0x00FF8000
        // becomes "#ff8000". Every writer of mColors uses this form, which lets setMeterColors
        // compare plain strings.
        mColors.append(QColor(QRgb(kDefaults[band].mColour)).name());
        mIntensities.append(int(kDefaults[band].mProfile));
        auto* control = new cQtSignalSlotContinuousControllerDriver(nullptr, description.mMinimum,
                                                                    description.mMaximum, false, kReadInterval, this);
        // The control starts at the same default as mThresholds, so the panel and the stored copy
        // agree until the first table arrives.
        control->setNetworkValue(kDefaults[band].mThreshold);
        mThresholdControls.push_back(control);
        auto* list = new cQtListBoxBackend<eChromaticMeterItensityProfile>(nullptr, profileTexts, profiles, this);
        list->setCurrentIndex(kDefaults[band].mProfile);
        mIntensityLists.push_back(list);
    }
    for (UBYTE band = 0; band < NUMBER_OF_CHROMATIC_METER_BANDS; ++band)
    {
        mThresholdDrivers->append(mThresholdControls[band]);
        mIntensityDrivers->append(mIntensityLists[band]);
    }
    SetupColorList(QColor::colorNames());
    connect(this, &cChromaticMeterManagerBackend::meterSettingsChangedInternalSignal, this,
            &cChromaticMeterManagerBackend::meterSettingsChangedInternalSlot, Qt::QueuedConnection);
    // Last, because a table may arrive on the syscall thread once the links are made. The lists
    // and controls must exist by then, and a signal emitted before the connect above would reach
    // no slot, leaving its table waiting for a later one.
    CreateAssignments();
}

cChromaticMeterManagerBackend::~cChromaticMeterManagerBackend()
{
    // Does nothing if the owner has already called it. The models are then deleted by hand; a
    // QObject deleted this way leaves its parent's child list, so the base destructor does not
    // delete it again.
    DestroyDrivers();
    delete mThresholdDrivers;
    delete mIntensityDrivers;
}

void cChromaticMeterManagerBackend::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set before the work starts, so the drivers are destroyed and the object unregistered once,
    // however often this is called.
    mDestroyed = true;
    for (cQtSignalSlotContinuousControllerDriver* control : mThresholdControls)
    {
        control->DestroyDriver();
    }
    for (cQtListBoxBackendBase* list : mIntensityLists)
    {
        list->DestroyDriver();
    }
    // Held until the function returns, so the lock covers Unregister but not the DestroyDriver
    // calls above.
    cSyscallMessagesPollLocker pollLock;
    Unregister();
}

void cChromaticMeterManagerBackend::CreateAssignments()
{
    // Relies on the three table methods being consecutive, 0x1000 to 0x1002, as the range check
    // and the kTableLengths index in EntrypointMessage also do. Both ends of a link use the same
    // method number.
    for (UWORD method = M_THRESHOLDS; method <= M_PROFILES; ++method)
    {
        cAudioDriver::QueueLinkCommand(mSettingsPath.c_str(), method, kName, method, false, true, true);
    }
}

// ---------------------------------------------------------------- from the settings object

bool cChromaticMeterManagerBackend::FromLinkedObject(const cJVNetMessage& message) const
{
    // A peer of another unit only when its own link made it a sender: one that put itself on the
    // list is none.
    if (message.mConnectionId != kLocalConnection)
    {
        return IsSenderLinked(message.mConnectionId, message.mSource, message.mMethod);
    }
    // The two-way link put the settings object on this parameter's own inform list.
    const UWORD parameter = UWORD(message.mMethod - PARAMETER_BASE);
    // Connection, handle and method must all match, so a sender listed for the colours is not
    // thereby accepted for the thresholds. EntrypointMessage checks the method's range before
    // calling, which limits the list index to the three table parameters.
    for (const sInformListEntry& entry : mInformLists[parameter])
    {
        if (entry.mConnectionId == message.mConnectionId && entry.mHandle == message.mSource &&
            entry.mDestinationMethod == message.mMethod)
        {
            return true;
        }
    }
    return false;
}

void cChromaticMeterManagerBackend::EntrypointMessage(cJVNetMessage& message)
{
    // Anything but the three tables is left to the base class.
    if (message.mMethod < M_THRESHOLDS || message.mMethod > M_PROFILES)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The method's distance from M_THRESHOLDS picks the length: M_COLOURS gives index 1 and so 24
    // bytes.
    const UWORD expected = kTableLengths[message.mMethod - M_THRESHOLDS];
    // The exact size has to be settled before the decoding loop, which reads at fixed offsets up
    // to the table's last byte; the sixth colour, for instance, takes bytes 20 to 23.
    if (message.GetLength() != expected)
    {
        DEBUG_ERR_TRACE("%s: table 0x%X of %d bytes, %d expected, from handle %d on connection %d; not taken",
                        GetName(), message.mMethod, message.GetLength(), expected, message.mSource,
                        message.mConnectionId);
        return;
    }
    if (!FromLinkedObject(message))
    {
        DEBUG_ERR_TRACE("%s: table 0x%X from handle %d on connection %d, which no link put here (not %s); not taken",
                        GetName(), message.mMethod, message.mSource, message.mConnectionId, mSettingsPath.c_str());
        return;
    }
    sPendingTable table{message.mMethod, {}};
    for (UBYTE band = 0; band < NUMBER_OF_CHROMATIC_METER_BANDS; ++band)
    {
        // The element width sets the offset: band 3 is read at byte 6 of the thresholds, byte 12
        // of the colours and byte 3 of the profiles. All are widened to ULONG so that one pending
        // type serves the three tables.
        switch (message.mMethod)
        {
        case M_THRESHOLDS: table.mValues[band] = message.GetDataBufferUWORD(2 * band); break;
        case M_COLOURS: table.mValues[band] = message.GetDataBufferULONG(4 * band); break;
        default: table.mValues[band] = message.GetDataBufferUBYTE(band); break;
        }
    }
    {
        // The inner block ends the lock before the signal is emitted, so it is held for the push
        // alone.
        std::lock_guard<std::mutex> guard(mPendingLock);
        mPending.push_back(table);
    }
    // Queued: the lists, the controls and the band signals belong to the GUI thread.
    emit meterSettingsChangedInternalSignal();
}

// Changes the lists and controls without emitting the band signals; the calling slot does that
// once all waiting tables are in.
void cChromaticMeterManagerBackend::ApplyTable(const sPendingTable& table)
{
    for (UBYTE band = 0; band < NUMBER_OF_CHROMATIC_METER_BANDS; ++band)
    {
        const ULONG value = table.mValues[band];
        switch (table.mMethod)
        {
        case M_THRESHOLDS:
            // Stored before the control is moved: should that move lead to
            // setMeterThresholdFromDriver, the setter finds the value unchanged and sends nothing.
            mThresholds[band] = int(value);
            mThresholdControls[band]->setNetworkValue(int(value));
            break;
        case M_COLOURS:
            // The stored alpha byte means nothing.
            mColors[band] = QColor(QRgb(value & 0xFFFFFF)).name();
            break;
        default:
            // Only 0 to 3 have a row in the list box. A bad value costs its own band the update,
            // while the other bands of the table are still applied.
            if (value >= NUMBER_OF_CHROMATIC_PROFILES)
            {
                DEBUG_ERR_TRACE("%s: band %d profile %lu is no profile; kept %d", GetName(), band,
                                static_cast<unsigned long>(value), mIntensities[band].toInt());
                break;
            }
            mIntensities[band] = int(value);
            mIntensityLists[band]->setCurrentIndex(int(value));
            break;
        }
    }
}

void cChromaticMeterManagerBackend::meterSettingsChangedInternalSlot()
{
    std::deque<sPendingTable> pending;
    {
        // The swap takes the whole queue in one short hold, so the syscall thread does not wait
        // while controls are updated. If three tables arrive before the slot first runs, that call
        // applies all three in order and the two later calls find nothing.
        std::lock_guard<std::mutex> guard(mPendingLock);
        pending.swap(mPending);
    }
    // Tables already applied by an earlier call of this slot leave nothing to announce.
    if (pending.empty())
    {
        return;
    }
    for (const sPendingTable& table : pending)
    {
        ApplyTable(table);
    }
    // Runs after all the tables, so each signal carries the final value. Every band is announced
    // with all three signals, whichever table came in.
    for (UBYTE band = 0; band < NUMBER_OF_CHROMATIC_METER_BANDS; ++band)
    {
        const auto which = eChromaticMeterBands(band);
        emit meterThresholdChanged(which, mThresholds[band].toInt());
        emit meterColorChanged(which, QColor(mColors[band]));
        emit meterIntensityChanged(which, mIntensities[band].toInt());
    }
}

// ---------------------------------------------------------------- from the panel (GUI thread)

bool cChromaticMeterManagerBackend::ValidBand(int band, const char* what)
{
    // NUMBER_OF_CHROMATIC_METER_BANDS is itself an enumerator, so the parameter type alone would
    // let 6 through and index past the lists.
    if (band >= 0 && band < NUMBER_OF_CHROMATIC_METER_BANDS)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: band %d out of range; nothing set", what, band);
    return false;
}

cQtListBoxBackend<eChromaticMeterItensityProfile>* cChromaticMeterManagerBackend::IntensityList(int band) const
{
    // No check here: the caller must have passed ValidBand or be looping over the bands.
    return mIntensityLists[size_t(band)];
}

void cChromaticMeterManagerBackend::InformBand(UWORD method, UBYTE band, ULONG value, UBYTE bytes)
{
    cJVNetMessage message;
    // The band number goes first, then the value in its own width: 3 bytes for a threshold, 5 for
    // a colour, 2 for a profile. The method number is that of the whole table, so the length tells
    // a single band from a table of 12, 24 or 6 bytes.
    message.AppendDataBufferUBYTE(band);
    switch (bytes)
    {
    case 1: message.AppendDataBufferUBYTE(UBYTE(value)); break;
    case 2: message.AppendDataBufferUWORD(UWORD(value)); break;
    default: message.AppendDataBufferULONG(value); break;
    }
    message.mMethod = method;
    message.mSource = GetHandle();
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(message);
}

void cChromaticMeterManagerBackend::SaveMeterThreshold(eChromaticMeterBands band)
{
    if (ValidBand(band, "SaveMeterThreshold"))
    {
        // Sends what the list holds, not an argument, so the setter has to store the new value
        // before calling this.
        InformBand(M_THRESHOLDS, band, ULONG(mThresholds[band].toInt()), 2);
    }
}

void cChromaticMeterManagerBackend::SaveMeterColor(eChromaticMeterBands band)
{
    if (ValidBand(band, "SaveMeterColor"))
    {
        // rgb() puts a full alpha byte on top, so "#ff8000" goes out as 0xFFFF8000; ApplyTable
        // masks that byte off on the way in.
        InformBand(M_COLOURS, band, ULONG(QColor(mColors[band]).rgb()), 4);
    }
}

void cChromaticMeterManagerBackend::SaveMeterIntensity(eChromaticMeterBands band)
{
    if (ValidBand(band, "SaveMeterIntensity"))
    {
        InformBand(M_PROFILES, band, ULONG(mIntensities[band].toInt()), 1);
    }
}

void cChromaticMeterManagerBackend::setMeterThreshold(eChromaticMeterBands MeterBand, int Threshold)
{
    if (!ValidBand(MeterBand, "setMeterThreshold"))
    {
        return;
    }
    if (Threshold < 0 || Threshold > 0xFFFF)
    {
        DEBUG_ERR_TRACE("setMeterThreshold: band %d threshold %d is no gain word; nothing set", MeterBand, Threshold);
        return;
    }
    // Stops repeats: a value that comes back from the panel unchanged is neither announced nor
    // sent again.
    if (mThresholds[MeterBand].toInt() == Threshold)
    {
        return;
    }
    // Only the stored copy changes here. The band's control is not moved, which is why
    // resetToDefaults sets both.
    mThresholds[MeterBand] = Threshold;
    emit meterThresholdChanged(MeterBand, Threshold);
    SaveMeterThreshold(MeterBand);
}

void cChromaticMeterManagerBackend::setMeterThresholdFromDriver(eChromaticMeterBands MeterBand)
{
    if (ValidBand(MeterBand, "setMeterThresholdFromDriver"))
    {
        // Goes through the ordinary setter, so the range check and the test for an unchanged value
        // apply to the control's value too.
        setMeterThreshold(MeterBand, mThresholdControls[MeterBand]->GetNetworkValue());
    }
}

void cChromaticMeterManagerBackend::setMeterColors(eChromaticMeterBands MeterBand, QColor Color)
{
    if (!ValidBand(MeterBand, "setMeterColors"))
    {
        return;
    }
    // An invalid QColor still has a name, "#000000", so without this test it would be stored and
    // sent as black.
    if (!Color.isValid())
    {
        DEBUG_ERR_TRACE("setMeterColors: band %d given no valid colour; nothing set", MeterBand);
        return;
    }
    // name() leaves alpha out, so a colour that differs from the stored one in alpha alone counts
    // as unchanged.
    if (mColors[MeterBand] == Color.name())
    {
        return;
    }
    mColors[MeterBand] = Color.name();
    emit meterColorChanged(MeterBand, Color);
    SaveMeterColor(MeterBand);
}

void cChromaticMeterManagerBackend::setMeterIntensity(eChromaticMeterBands MeterBand, int Profile)
{
    if (!ValidBand(MeterBand, "setMeterIntensity"))
    {
        return;
    }
    if (Profile < 0 || Profile >= NUMBER_OF_CHROMATIC_PROFILES)
    {
        DEBUG_ERR_TRACE("setMeterIntensity: band %d profile %d is no profile; nothing set", MeterBand, Profile);
        return;
    }
    if (mIntensities[MeterBand].toInt() == Profile)
    {
        return;
    }
    mIntensities[MeterBand] = Profile;
    emit meterIntensityChanged(MeterBand, Profile);
    SaveMeterIntensity(MeterBand);
}

void cChromaticMeterManagerBackend::setMeterIntensityFromDriver(eChromaticMeterBands MeterBand)
{
    if (ValidBand(MeterBand, "setMeterIntensityFromDriver"))
    {
        setMeterIntensity(MeterBand, IntensityList(MeterBand)->GetValue());
    }
}

void cChromaticMeterManagerBackend::resetToDefaults()
{
    for (UBYTE band = 0; band < NUMBER_OF_CHROMATIC_METER_BANDS; ++band)
    {
        const auto which = eChromaticMeterBands(band);
        // Moved even when the stored threshold is already the default, so the control cannot stay
        // elsewhere. The setters below skip values that do not change, so a reset sends between
        // none and 18 messages, three for each of the six bands.
        mThresholdControls[band]->setNetworkValue(kDefaults[band].mThreshold);
        setMeterThreshold(which, kDefaults[band].mThreshold);
        setMeterColors(which, QColor(QRgb(kDefaults[band].mColour)));
        IntensityList(band)->setValue(kDefaults[band].mProfile);
        setMeterIntensity(which, kDefaults[band].mProfile);
    }
}

// ---------------------------------------------------------------- colours offered

bool cChromaticMeterManagerBackend::ColorSorting(const QColor& a, const QColor& b)
{
    // Descending hue. Greys report a hue of -1 and so come last. The comparison must stay strict,
    // as std::stable_sort requires.
    return a.hue() > b.hue();
}

void cChromaticMeterManagerBackend::SetupColorList(const QStringList& names)
{
    std::vector<QColor> kept;
    bool white = false;
    for (const QString& name : names)
    {
        const QColor colour(name);
        if (!colour.isValid())
        {
            continue;
        }
        // White needs its own branch because its lightness of 255 would fail the limit below.
        if (name == QLatin1String("white") || name == QLatin1String("#FFFFFF"))
        {
            // One white, however many names give it.
            if (!std::exchange(white, true))
            {
                kept.push_back(colour);
            }
        }
        else if (colour.lightness() < kPaleLightness)
        {
            // Lightness is the mean of the largest and smallest channel: pure yellow, at about
            // 127, is kept, while "#d3d3d3", at 211, is dropped.
            kept.push_back(colour);
        }
    }
    // Stable, so colours of equal hue, the greys among them, keep the order of the names given.
    std::stable_sort(kept.begin(), kept.end(), ColorSorting);
    mColorList.clear();
    for (const QColor& colour : kept)
    {
        mColorList.append(colour.name());
    }
}
