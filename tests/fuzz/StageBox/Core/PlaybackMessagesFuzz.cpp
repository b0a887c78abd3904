// Arbitrary messages into the engine's playback manager, one after another, as
// the touch screen and other units send them, over real track folders in a
// temporary folder; and each payload into the track-list and state readers
// that the touch screen uses on what the manager sends.
//
// Input: a sequence of records, each a method (two bytes, high first), a
// payload length n (one byte) and n payload bytes; a record cut short by the
// end of the input is sent with what there is.
//
// After every message: every listed track has an index from 1, lies in its
// own folder and below the folder's next index, and the manager's own track
// list reads back row for row. A payload the readers take is written again and
// must read back the same. A difference aborts.
#include "Common/PlaybackMessages.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/PlaybackManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace nPlaybackMessages;

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("PlaybackMessagesFuzz", what);
}

// Sends every message and hears every parameter; what it hears is dropped.
class cScreen : public cNetObject
{
public:
    cScreen() : cNetObject("Fuzz Screen", kNumberOfParameters, false, false) {}
    ~cScreen() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage&) override {}
};

QTemporaryDir* gFolder = nullptr;

void MakeFolders(const QString& root)
{
    QDir(root).removeRecursively();
    for (const char* folder : {"Tracks", "Recordings", "Drive/Jorvane-Tarquel/USBPlayback"})
    {
        QDir().mkpath(root + "/" + folder);
    }
    for (const char* file : {"Tracks/00001 - a.wav", "Tracks/b.mp3", "Recordings/Show-Recording-at-1.wav",
                             "Drive/Jorvane-Tarquel/USBPlayback/00004 - Intro.flac"})
    {
        QFile out(root + "/" + file);
        if (out.open(QIODevice::WriteOnly))
        {
            out.write("x");
        }
    }
}

void CheckManager(const cPlaybackManager& manager)
{
    for (int folder = 0; folder < kNumberOfAudioDirectories; ++folder)
    {
        const sAudioDirectoryInfo& directory = manager.GetDirectory(eAudioDirectories(folder));
        for (const sTrackFileInfo& track : directory.mTracks)
        {
            if (track.mIndex == 0 || track.mIndex >= directory.mNextIndex)
            {
                Fail("a track's index is 0 or not below the next index");
            }
            if (directory.mPath.isEmpty() || !track.mPath.startsWith(directory.mPath) ||
                track.mPath.mid(directory.mPath.size()).contains('/'))
            {
                Fail("a track lies outside its folder");
            }
        }
        cJVNetMessage packed;
        manager.PackTrackList(eAudioDirectories(folder), packed);
        UBYTE readFolder = 0xFF;
        QMap<UWORD, sTrackEntry> read;
        if (!ReadTrackList(packed, readFolder, read) || readFolder != folder || read.size() != directory.mTracks.size())
        {
            Fail("the manager's own track list does not read back");
        }
    }
}

void CheckReaders(const cJVNetMessage& message)
{
    UBYTE folder = 0;
    QMap<UWORD, sTrackEntry> tracks;
    if (ReadTrackList(message, folder, tracks))
    {
        cJVNetMessage again;
        StartTrackList(again, folder);
        for (const sTrackEntry& track : tracks)
        {
            AppendTrackEntry(again, track);
        }
        UBYTE folderAgain = 0xFF;
        QMap<UWORD, sTrackEntry> tracksAgain;
        if (!ReadTrackList(again, folderAgain, tracksAgain) || folderAgain != folder ||
            tracksAgain.keys() != tracks.keys())
        {
            Fail("a track list does not read back");
        }
    }
    sPlaybackState state;
    if (ReadPlaybackState(message, state))
    {
        cJVNetMessage again;
        WritePlaybackState(again, state);
        sPlaybackState stateAgain;
        if (!ReadPlaybackState(again, stateAgain) || stateAgain.mName != state.mName ||
            stateAgain.mDuration != state.mDuration || stateAgain.mTrackIndex != state.mTrackIndex)
        {
            Fail("a playback state does not read back");
        }
    }
    sDiskUsage usage;
    if (ReadDiskUsage(message, usage) && !IsAudioDirectory(usage.mFolder))
    {
        Fail("disk usage read for no folder");
    }
    sRecordingState recording;
    ReadRecordingState(message, recording);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    QStandardPaths::setTestModeEnabled(true);
    gFolder = new QTemporaryDir();
    QCoreApplication::setOrganizationName("OstrandFuzz");
    QCoreApplication::setApplicationName("PlaybackMessagesFuzz");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, gFolder->filePath("Settings"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString root = gFolder->filePath("Audio");
    MakeFolders(root);
    cNonVolatileStorageManager storage(gFolder->filePath("SRAM"), 4096, true, true);
    cScreen screen;
    sPlaybackFolders folders{root + "/Tracks/", root + "/Recordings/", [root] { return root + "/Drive/"; }};
    cPlaybackManager manager(storage, folders);
    gRegistryRouter->SyscallPoll();
    for (UWORD method = TRACK_LIST; method <= USB_PRESENT; ++method)
    {
        manager.AddObjectToInformList(0, screen.GetHandle(), method, method, 0, 0, false);
    }

    nFuzz::ForEachRecord<3>(data, size, 0,
                            [&](const uint8_t* header, const uint8_t* payload, size_t length)
                            {
                                cJVNetMessage message;
                                message.mConnectionId = 0;
                                message.mSource = screen.GetHandle();
                                message.mDestination = manager.GetHandle();
                                message.mMethod = UWORD(header[0] << 8 | header[1]);
                                message.AppendDataBufferUBYTES(payload, UWORD(length));
                                CheckReaders(message);
                                gRegistryRouter->AddMessageToMessageBuffer(message);
                                gRegistryRouter->SyscallPoll();
                                CheckManager(manager);
                            });
    return 0;
}
