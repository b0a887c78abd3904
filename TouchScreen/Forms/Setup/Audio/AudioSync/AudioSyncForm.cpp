/*
 * Builds the page's drivers and ties them to the stage box's clock objects. The constructor first
 * makes each driver under a name prefixed for this screen position, then links them to engine
 * objects by name, so the links always find their drivers made. The choices of the three list
 * boxes come from the header's tables, split into parallel lists of texts and values. Teardown
 * runs once, whether the owner or the destructor asks first.
 */
#include "TouchScreen/Forms/Setup/Audio/AudioSync/AudioSyncForm.h"

#include "TouchScreen/Forms/Setup/Audio/AudioPermission.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"

namespace
{
// Taking the array by reference lets the compiler deduce its length, so a row added to a table
// needs no change here. Texts and Values walk the same table in the same order, which keeps row i
// of one matched to row i of the other: row 1 is "Ext BNC (96kHz only)" in the texts and
// CLOCK_SOURCE_BNC in the values.
template <typename T, size_t tCount>
QStringList Texts(const cAudioSyncForm::sListItem<T> (&items)[tCount])
{
    QStringList texts;
    for (const auto& item : items)
    {
        texts.append(QString::fromLatin1(item.mText));
    }
    return texts;
}

template <typename T, size_t tCount>
QList<T> Values(const cAudioSyncForm::sListItem<T> (&items)[tCount])
{
    QList<T> values;
    for (const auto& item : items)
    {
        values.append(item.mValue);
    }
    return values;
}
} // namespace

cAudioSyncForm::cAudioSyncForm(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("AudioSyncForm"));
    nAudioPermission::Follow(this, [this] { emit havePermissionChanged(); });
    // The static's initialiser runs once per process, however often the page is built.
    // Q_INIT_RESOURCE is what makes Qt resources available when they are linked in from a static
    // library.
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(audiosync);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    CreateUI();
    CreateAssignments();
}

cAudioSyncForm::~cAudioSyncForm()
{
    // Runs while the drivers still exist: as Qt children they are deleted only later, in the
    // QObject destructor.
    DestroyDrivers();
}

QStringList cAudioSyncForm::AudioClockSourceStrings() { return Texts(AUDIO_CLOCK_SOURCES); }
QList<eClockSource> cAudioSyncForm::AudioClockSources() { return Values(AUDIO_CLOCK_SOURCES); }
QStringList cAudioSyncForm::BNCWordClockStrings() { return Texts(BNC_WORD_CLOCKS); }
QList<eWordClockOut> cAudioSyncForm::BNCWordClocks() { return Values(BNC_WORD_CLOCKS); }
QStringList cAudioSyncForm::AESSampleRateStrings() { return Texts(AES_SAMPLE_RATES); }
QList<eAESSampleRate> cAudioSyncForm::AESSampleRates() { return Values(AES_SAMPLE_RATES); }

std::string cAudioSyncForm::EngineName(const char* name)
{
    return nDiscoveryPrefixes::StageBox() + name;
}

void cAudioSyncForm::CreateUI()
{
    const nTouchScreen::ePosition position = GetPosition();
    // Made and released with the others; nothing links it.
    mClockSourceCC = new cQtSignalSlotContinuousControllerDriver(
        ApplyPrefix(position, "Audio Sync Source Select").Text(), 0x5800, 0x8A00, false, kReadDivider, this);
    // The list box gets texts and values separately, so both must come from the same table.
    mClockSource = new cQtListBoxBackend<eClockSource>(ApplyPrefix(position, "Audio Sync Source Select ListBox").Text(),
                                                       AudioClockSourceStrings(), AudioClockSources(), this);
    mWordClock = new cQtListBoxBackend<eWordClockOut>(ApplyPrefix(position, "Audio BNC Wordclock Out ListBox").Text(),
                                                      BNCWordClockStrings(), BNCWordClocks(), this);
    mAESRate = new cQtListBoxBackend<eAESSampleRate>(
        ApplyPrefix(position, "Audio AES Out Sample Rates ListBox").Text(), AESSampleRateStrings(), AESSampleRates(),
        this);
    mLock = new cQtBooleanSwitchDriver(ApplyPrefix(position, "Audio Sync Lock Icon LED temp for QML").Text(),
                                       kReadDivider, true, this);
    mAESInSrcBypass = new cQtBooleanSwitchDriver(
        ApplyPrefix(position, "Surface Audio AES In 1314 SRC Bypass Switch").Text(), kReadDivider, true, this);
    mBNCWordClockIn = new cQtBooleanSwitchDriver(ApplyPrefix(position, "Audio Sync BNC In Out Mode Switch").Text(),
                                                 kReadDivider, true, this);
}

void cAudioSyncForm::CreateAssignments()
{
    // The string EngineName returns lives until the end of the statement, so the pointer from
    // c_str() is good only during the Link call.
    mClockSource->Link(EngineName(kClockSourceName).c_str(), kParameter, 0, 1);
    mWordClock->Link(EngineName(kWordClockOutName).c_str(), kParameter, 0, 1);
    mAESRate->Link(EngineName(kAESConfiguratorName).c_str(), kParameter, 0, 1);
    mLock->Link(EngineName(kPLLLockedName).c_str(), kParameter, 0, 1, true);
    mAESInSrcBypass->Link(EngineName(kDigitalInputName).c_str(), kParameter, 0, 1, true);
    mBNCWordClockIn->Link(EngineName(kWordClockBNCName).c_str(), kParameter, 0, 1, true);
}

void cAudioSyncForm::DestroyDrivers()
{
    // The driver pointers are not cleared on teardown, so this flag alone keeps a second call,
    // such as the destructor's after the tab's, from reaching the drivers again.
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    mLock->DestroyDriver();
    mAESInSrcBypass->DestroyDriver();
    mBNCWordClockIn->DestroyDriver();
    mClockSourceCC->DestroyDriver();
    mClockSource->DestroyDriver();
    mWordClock->DestroyDriver();
    mAESRate->DestroyDriver();
}

bool cAudioSyncForm::HavePermission() const
{
    return nAudioPermission::Allowed();
}
