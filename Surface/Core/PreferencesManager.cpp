/*
 * Holds the preference values in memory, mirrors them in a text file and relays changes to
 * subscribers. At construction the defaults are set first and then overlaid by the file. A set
 * message goes through SetPreference, which stores, writes and relays a new value; values read
 * from a file go through LoadPreference, which stores and tells but does not write. One index ties
 * a boolean's table entry, its method number and its line in the file together.
 */
#include "Surface/Core/PreferencesManager.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QTextStream>

const std::array<cPreferencesManager::sBoolPreference, cPreferencesManager::kNumberOfBooleans>
    cPreferencesManager::kBooleans = {{
        {"autoPlayNextUSBAudioTrack", false},
        {"autoRepeatCurrentUSBAudioTrack", false},
        {"displayAllUSBAudioTracks", true},
        {"displayPlaybackUSBAudioTracks", false},
        {"displayRecordUSBAudioTracks", false},
        {"fillPEQGraphSeparateCurves", true},
        {"syncStripAssignsLayersWithSurface", true},
        {"sceneStoreConfirmation", false},
        {"sceneRecallConfirmation", false},
        {"sceneDisplayLastRecalled", false},
        {"sceneAutoUpdate", false},
        {"sceneAutoIncrement", true},
        {"sceneMoveCurrentWithEmbedded", false},
        {"sceneGoOnTouch", false},
        {"sceneDisableSurfaceControls", false},
        {"sceneImportConfirmation", true},
        {"sceneDisplayNextRecall", false},
        {"ioConfirmReassign", false},
        {"ioAssignMode", false},
        {"ioFullscreen", false},
        {"ioRadioMode", true},
    }};

cPreferencesManager::cPreferencesManager() : cPreferencesManager(cFileLocations::PreferencesFilePath())
{
}

cPreferencesManager::cPreferencesManager(QString file)
    : cNetObject(kName, kNumberOfParameters), mFilePath(std::move(file))
{
    // The defaults must be in place before the read: a missing file is created from them, and with
    // an unreadable one they are what the manager goes on with.
    SetDefaults();
    QByteArray bytes;
    switch (cJVNetPendingFiles::ReadAhead(mFilePath, bytes))
    {
    case cJVNetPendingFiles::AHEAD_MISSING:
        WriteFile();
        return;
    case cJVNetPendingFiles::AHEAD_UNREADABLE:
        DEBUG_ERR_TRACE("Unable to read preferences file %s", qPrintable(mFilePath));
        return;
    case cJVNetPendingFiles::AHEAD_READ:
        break;
    }
    QTextStream stream(&bytes, QIODevice::ReadOnly);
    ReadFile(stream);
}

cPreferencesManager::~cPreferencesManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPreferencesManager::SetDefaults()
{
    for (int index = 0; index < kNumberOfBooleans; ++index)
    {
        mBooleans[size_t(index)] = kBooleans[size_t(index)].mDefault;
    }
    mSortMode = kDefaultSortMode;
}

// Goes through LoadPreference, so only values that differ from their default are told to
// subscribers.
void cPreferencesManager::ResetAndInform()
{
    for (int index = 0; index < kNumberOfBooleans; ++index)
    {
        LoadPreference(mBooleans[size_t(index)], UWORD(kFirstMethod + index), kBooleans[size_t(index)].mDefault);
    }
    LoadPreference(mSortMode, kRFDeviceListSortMode, kDefaultSortMode);
}

// ---------------------------------------------------------------- the file

void cPreferencesManager::ReadFile(QTextStream& stream)
{
    // An empty or non-numeric first line parses as 0, which is no known version, and leads to the
    // reset below.
    const UBYTE version = UBYTE(stream.readLine().toUInt());
    bool invalid = false;
    if (version == 1 || version == 2)
    {
        // Each value is stored and told as it is read, and the loop does not stop at a bad line. A
        // single bad line still resets all the preferences afterwards, including those read well.
        for (int index = 0; index < kNumberOfBooleans; ++index)
        {
            LoadPreference(mBooleans[size_t(index)], UWORD(kFirstMethod + index), stream, invalid);
        }
        // Version 1 has no sort mode line, so the mode already held stays as it is.
        if (version == 2)
        {
            LoadPreference(mSortMode, kRFDeviceListSortMode, stream, invalid);
        }
    }
    else
    {
        invalid = true;
    }
    if (invalid)
    {
        DEBUG_DIAGNOSTIC_TRACE("Saved preferences file invalid or missing. Resetting.");
        // Whoever was told a value from this file hears it go back to its default.
        ResetAndInform();
        WriteFile();
    }
}

void cPreferencesManager::LoadFromShowFile(QTextStream& stream)
{
    ReadFile(stream);
    // A valid read does not write, so the values taken from the show are put into the live
    // preferences file here.
    WriteFile();
}

void cPreferencesManager::WriteFile()
{
    QByteArray text;
    {
        // The inner scope ends the stream before text is used: QTextStream buffers, and its
        // destructor flushes the rest into the array. Without it the posted text could be
        // incomplete.
        QTextStream stream(&text, QIODevice::WriteOnly);
        stream << kFileVersion << '\n';
        for (const bool value : mBooleans)
        {
            stream << (value ? "true" : "false") << '\n';
        }
        stream << int(mSortMode) << '\n';
    }
    cJVNetPendingFiles::Write(mFilePath, text, 0644, mBeforeWrite);
}

void cPreferencesManager::LoadPreference(bool& preference, UWORD method, QTextStream& stream, bool& invalid)
{
    // Only a missing or empty line is invalid. Any other text than true counts as false, so a line
    // holding 1 reads as false.
    const bool atEnd = stream.atEnd();
    const QString line = stream.readLine();
    if (atEnd || line.isEmpty())
    {
        invalid = true;
        return;
    }
    LoadPreference(preference, method, line == QLatin1String("true"));
}

void cPreferencesManager::LoadPreference(UBYTE& preference, UWORD method, QTextStream& stream, bool& invalid)
{
    bool parsed = false;
    // Empty, negative or non-numeric text and numbers above 65535 fail to parse. Of the others the
    // low byte is kept: 258 becomes 2.
    const UWORD value = stream.readLine().toUShort(&parsed);
    if (!parsed)
    {
        invalid = true;
        return;
    }
    LoadPreference(preference, method, UBYTE(value & 0xFF));
}

void cPreferencesManager::LoadPreference(bool& preference, UWORD method, bool value)
{
    if (preference == value)
    {
        return;
    }
    preference = value;
    InformParameterUBYTE(method, value ? 1 : 0);
}

void cPreferencesManager::LoadPreference(UBYTE& preference, UWORD method, UBYTE value)
{
    if (preference == value)
    {
        return;
    }
    preference = value;
    InformParameterUBYTE(method, value);
}

// ---------------------------------------------------------------- messages

void cPreferencesManager::ControlBlocked()
{
    // Held until return, so it covers the subscriber check, the shared mOutgoing and the inform,
    // as this may run on another thread than the other methods.
    cSyscallMessagesPollLocker pollLock;
    if (!HasSubscribers(kControlBlocked))
    {
        return;
    }
    mOutgoing.SetLength(0);
    mOutgoing.mConnectionId = 0xFFFF;
    mOutgoing.mDestination = 0xFFFF;
    mOutgoing.mMethod = kControlBlocked;
    InformOtherObjects(mOutgoing);
}

template <typename tValue>
void cPreferencesManager::SetPreference(tValue& preference, tValue value, const cJVNetMessage& message)
{
    if (preference != value)
    {
        preference = value;
        WriteFile();
        InformOtherObjects(message);
    }
    // The sender hears the value held now, changed or not: a value sent to it before this set (a
    // new link's current value) can reach it after its own change, and would otherwise leave it
    // showing that value while this file holds its change.
    cJVNetMessage held = message;
    // The copy keeps the method of the set and carries the stored value instead of the received
    // one: a boolean sent as 7 is stored as true and comes back as 1.
    held.SetLength(1);
    held.SetDataBufferUBYTE(UBYTE(preference), 0);
    InformThisObject(held);
}

void cPreferencesManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // Covers 4096 to 4116. 4117 lies between the booleans and the sort mode but holds no value, so
    // it goes to the base class.
    const bool isBoolean = method >= kFirstMethod && method < kFirstMethod + kNumberOfBooleans;
    if (!isBoolean && method != kRFDeviceListSortMode)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Preference %u arrived without its value", method);
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    if (isBoolean)
    {
        SetPreference(mBooleans[size_t(method - kFirstMethod)], value != 0, message);
    }
    else
    {
        SetPreference(mSortMode, value, message);
    }
}

void cPreferencesManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    // A new link is sent the value held now, under the method it asked to receive it on.
    if (sourceMethod >= kFirstMethod && sourceMethod < kFirstMethod + kNumberOfBooleans)
    {
        SendUBYTE(connectionId, handle, destinationMethod, mBooleans[size_t(sourceMethod - kFirstMethod)] ? 1 : 0);
    }
    else if (sourceMethod == kRFDeviceListSortMode)
    {
        SendUBYTE(connectionId, handle, destinationMethod, mSortMode);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    }
}
