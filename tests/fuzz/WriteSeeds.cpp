// Writes the seed inputs of the fuzz targets from what this system's own
// writers produce: frames, datagrams, file-transfer messages, stored
// configurations and storage images. Run it with the source folder of the
// fuzz targets (tests/fuzz) to write the seeds again after a layout changes:
//   build/fuzz/tests/fuzz/WriteFuzzSeeds tests/fuzz
#include "tests/Support/SilentEventLogger.h"
#include "Common/AnalogueInput.h"
#include "Common/DigitalInput.h"
#include "Common/DigitalOutput.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/JVNetFileTransfer.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/ConnectionBase.h"
#include "JVNet/QT/DateTimeNTPClient.h"
#include "JVNet/QT/UnitFinderDatagram.h"
#include "JVNet/QT/UtilityPayload.h"
#include "Common/SceneManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "StageBox/Core/AESModeSelector.h"
#include "StageBox/Core/AutoMicMixer.h"
#include "StageBox/Core/DynamicsUnit.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/Gate.h"
#include "StageBox/Core/GateDriver.h"
#include "StageBox/Core/MainPAFLGains.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SourceSelectorController.h"
#include "Surface/Core/ShowManagement/FollowPanSettingsArchiverRestorer.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
QString gRoot;

bool Write(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(gRoot + "/" + folder);
    QFile file(gRoot + "/" + folder + "/" + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    {
        fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

QByteArray Word(size_t value)
{
    return QByteArray(1, char(value >> 8)) + QByteArray(1, char(value));
}

// A selector byte, a length byte and the payload.
QByteArray SelectorRecord(UBYTE selector, const QByteArray& payload)
{
    return QByteArray(1, char(selector)) + QByteArray(1, char(payload.size())) + payload;
}

// A selector byte, an index byte, a length byte and the payload.
QByteArray IndexedRecord(UBYTE selector, UBYTE index, const QByteArray& payload)
{
    return QByteArray(1, char(selector)) + QByteArray(1, char(index)) + QByteArray(1, char(payload.size())) + payload;
}

cJVNetMessage Message(UWORD destination, UWORD method, const QByteArray& data)
{
    cJVNetMessage message;
    message.mConnectionId = 1;
    message.mDestination = destination;
    message.mSource = 0x0042;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    return message;
}

QByteArray Frame(const cJVNetMessage& message)
{
    QByteArray frame(int(nWireFrame::GetJVNetFrameLength(message)), '\0');
    nWireFrame::WriteJVNetFrame(message, reinterpret_cast<UBYTE*>(frame.data()));
    return frame;
}

QByteArray UtilFrame(const UBYTE* payload, UWORD length)
{
    QByteArray frame(int(nWireFrame::GetUtilFrameLength(length)), '\0');
    nWireFrame::WriteUtilFrame(payload, length, reinterpret_cast<UBYTE*>(frame.data()));
    return frame;
}

QByteArray Subscription()
{
    cJVNetMessage message;
    message.AppendDataBufferUWORD(kLocalConnection);
    message.AppendDataBufferUWORD(0x0042);
    message.AppendDataBufferUWORD(PARAMETER_BASE);
    message.AppendDataBufferUWORD(PARAMETER_BASE);
    message.AppendDataBufferUBYTE(0);
    message.AppendDataBufferUBYTE(1);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

void WriteFrameSeeds()
{
    const cJVNetMessage largest = Message(7, PARAMETER_BASE, QByteArray(0xFFFF, '\x5A'));
    // No chunk sizes: the stream goes in whole.
    Write("JVNet/QT/corpus-long-frames", "largest-frame", QByteArray(1, '\0') + Frame(largest));
    const cJVNetMessage longer = Message(7, PARAMETER_BASE + 1, QByteArray(5000, '\x11'));
    Write("JVNet/QT/corpus-long-frames", "long-frame-in-chunks",
          QByteArray(1, '\x02') + QByteArray(1, '\xFF') + QByteArray(1, '\x10') + Frame(longer) + Frame(longer));
}

void WriteDatagramSeeds()
{
    const QByteArray parameter = Frame(Message(3, PARAMETER_BASE, QByteArray("\x01\x02", 2)));
    const QByteArray subscribe = Frame(Message(3, M_OBJECT_ADD_TO_INFORM_LIST, Subscription()));
    const QByteArray heartbeat = UtilFrame(nUtilityPayload::kHeartbeatPayload, nUtilityPayload::kHeartbeatLength);
    const QString folder = "JVNet/QT/corpus-udp-datagrams";
    Write(folder, "parameter-and-heartbeat", Word(parameter.size()) + parameter + Word(heartbeat.size()) + heartbeat);
    Write(folder, "subscription", Word(subscribe.size()) + subscribe);
    Write(folder, "frame-cut-by-its-datagram",
          Word(8) + parameter.left(8) + Word(parameter.size() - 8) + parameter.mid(8));

    using namespace nUnitFinderDatagram;
    Write("JVNet/QT/corpus-unit-finder", "plain-request", WriteRequest("Trelon Find", true));
    Write("JVNet/QT/corpus-unit-finder", "v2-request", WriteRequest("Trelon Find", false));
    Write("JVNet/QT/corpus-unit-finder", "reply", WriteReply("Trelon Editor"));
    Write("JVNet/QT/corpus-unit-finder", "announcement",
          WriteAnnouncement(sAnnouncement{"Trelon Find", "FOH Console", "Trelon Full"}));
}

void WriteNTPSeeds()
{
    // A server's answer in the request's own layout: server mode, and the times the client writes.
    ULONG seconds = 0;
    ULONG fraction = 0;
    cDateTimeNTPClient::MSecsSinceEpochToNTPTimestamp(1780315200000LL, seconds, fraction);
    QByteArray reply(cDateTimeNTPClient::kNTPPacketLength, '\0');
    reply[0] = char(0x24);
    reply[1] = 2;
    for (const int offset : {32, 40})
    {
        for (int i = 0; i < 4; ++i)
        {
            reply[offset + i] = char(seconds >> (24 - 8 * i));
            reply[offset + 4 + i] = char(fraction >> (24 - 8 * i));
        }
    }
    Write("JVNet/QT/corpus-ntp-replies", "server-reply", QByteArray(1, '\x01') + reply);
    Write("JVNet/QT/corpus-ntp-replies", "reply-from-another-port", QByteArray(1, '\x03') + reply);
}

void WriteFileTransferSeeds()
{
    QTemporaryDir folder;
    const struct
    {
        const char* mName;
        QByteArray mContents;
    } files[] = {{"scene.txt", QByteArray("Scene 1\nInput 1 gain -12\n")},
                 {"empty.dat", QByteArray()},
                 // Longer than one message holds: a header message of the largest length, then a body.
                 {"show.bin", QByteArray(45000, '\x3C')}};
    for (const auto& file : files)
    {
        QFile source(folder.filePath(file.mName));
        source.open(QIODevice::WriteOnly);
        source.write(file.mContents);
        source.close();
        cJVNetFileTransfer* transfer = cJVNetFileTransfer::Construct(source.fileName());
        QByteArray seed;
        cJVNetMessage message;
        while (transfer != nullptr && !transfer->IsFinished() && transfer->PackMessage(message))
        {
            seed += Word(message.GetLength()) +
                    QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        }
        delete transfer;
        Write("JVNet/Core/corpus", QString(file.mName) + ".messages", seed);
    }
}

void WriteMixerConfigurationSeeds()
{
    sMixerConfigurationSettings settings;
    settings.mNumberOfMonoAuxes = 10;
    settings.mNumberOfMonoFXSends = 4;
    settings.mNumberOfStereoGroups = 2;
    settings.mMainMixMode = nMixerConfig::LR;
    settings.mStereoLRChannels = true;
    settings.mNumberOfPAFLs = 1;
    settings.UpdateCache();
    QByteArray file;
    QBuffer device(&file);
    device.open(QIODevice::WriteOnly);
    device << settings;
    Write("Common/StageBox/corpus", "configuration", QByteArray(1, '\0') + file);
    Write("Common/StageBox/corpus", "configuration-cut-short", QByteArray(1, '\x01') + file.left(7));
}

// The plain block and the engine objects of the storage target, on a cleared image, as that target lays them out.
void WriteStorageSeed()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("SRAM");
    {
        cSyscallMessagesPollLocker pollLock;
        cNonVolatileStorageManager storage(path, 1 << 14, true, true);
        struct sPiece
        {
            UBYTE mBytes[7];
        };
        cGuardedStorageBlock<sPiece, UWORD, ULONG> block;
        block.Take(storage, 0x5A17, 0xC3E1, "Fuzz Plain Block");
        block.WriteGuards();
        cSourceSelectorController selector("Fuzz Source Selector 1", storage);
        cRoleManager roles(storage);
        cMainPAFLGains pafl(storage);
        cAESModeSelector aes(storage, nullptr);
    }
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->AbortAllLinksAndExitbusy();
    }
    QFile image(path);
    image.open(QIODevice::ReadOnly);
    QByteArray bytes = image.readAll();
    while (!bytes.isEmpty() && bytes.endsWith('\0'))
    {
        bytes.chop(1);
    }
    Write("Common/Qt/corpus", "objects-with-their-defaults", bytes);
}

void WriteEngineSeeds()
{
    const QString folder = "StageBox/Core/corpus-engine-messages";
    // Records: object number (a word), method, flags with the length's high bits, the length's low byte,
    // payload.
    const auto record = [](UWORD object, UWORD method, const QByteArray& payload, bool remote = false) {
        return Word(object) + Word(method) +
               QByteArray(1, char(((payload.size() >> 8) << 1) | (remote ? 1 : 0))) +
               QByteArray(1, char(payload.size())) + payload;
    };
    QByteArray queries;
    QByteArray parameters;
    QByteArray subscriptions;
    // Status requests and recalls of every version a block knows, spread over the engine's objects.
    QByteArray statuses;
    QByteArray patches;
    // Lists of three-byte sources, as the patch bay's patch parameters carry them.
    const auto sources = [](int count) {
        QByteArray list;
        for (int entry = 0; entry < count; ++entry)
        {
            list += QByteArray(1, char(entry % 42)) + Word(UWORD(entry));
        }
        return list;
    };
    for (int object = 0; object < 64; ++object)
    {
        patches += record(UWORD(object), 0x1000, sources(96));
        patches += record(UWORD(object), 0x1068, sources(16));
        patches += record(UWORD(object), 0x1070, sources(28));
        patches += record(UWORD(object), 0x107D, sources(32));
    }
    for (int object = 0; object < 64; object += 3)
    {
        queries += record(UWORD(object), NON_PARAMETER_BASE, QByteArray());
        parameters += record(UWORD(object), PARAMETER_BASE, QByteArray("\x00\x01", 2));
        subscriptions += record(UWORD(object), M_OBJECT_ADD_TO_INFORM_LIST, Subscription(), object % 2 == 0);
    }
    for (int object = 0; object < 4000; object += 37)
    {
        statuses += record(UWORD(object), M_ALL_GET_CURRENT_STORE, QByteArray());
        statuses += record(UWORD(object), M_ALL_SET_CURRENT_STORE, QByteArray(1 + object % 3, char(1 + object % 3)));
        statuses += record(UWORD(object), UWORD(PARAMETER_BASE + 1), QByteArray(object % 50, '\x01'));
    }
    Write(folder, "queries", queries);
    Write(folder, "parameters", parameters);
    Write(folder, "subscriptions", subscriptions);
    Write(folder, "statuses", statuses);
    Write(folder, "patches", patches);

    // Gang records whole and cut short, gang statuses of this version and another, and PAFL clears, over the
    // engine's first objects, where the gang and DCA objects lie.
    QByteArray gang(30, char(255));
    gang[0] = char(INPUT_CHANNEL);
    gang[1] = char(4);
    gang[2] = char(5);
    gang[3] = char(200);
    for (int attribute = 17; attribute < 30; ++attribute)
    {
        gang[attribute] = char(attribute % 3);
    }
    QByteArray gangStatus(1, char(1));
    for (int g = 0; g < 16; ++g)
    {
        QByteArray mix = gang;
        mix[0] = char(g % 15);
        gangStatus += mix;
    }
    // Four files of sixteen objects each, so that no seed is longer than the others.
    for (int first = 0; first < 64; first += 16)
    {
    QByteArray gangs;
    for (int object = first; object < first + 16; ++object)
    {
        gangs += record(UWORD(object), UWORD(PARAMETER_BASE + object % 16), gang);
        gangs += record(UWORD(object), PARAMETER_BASE, gang.left(29));
        gangs += record(UWORD(object), M_ALL_SET_CURRENT_STORE, gangStatus);
        gangs += record(UWORD(object), M_ALL_SET_CURRENT_STORE, QByteArray(1, char(2)) + gangStatus.mid(1));
        gangs += record(UWORD(object), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, gangStatus.left(200));
        gangs += record(UWORD(object), 0x1094, QByteArray(1, char(1)));
        gangs += record(UWORD(object), 0x1095, QByteArray());
    }
    Write(folder, "gangs-" + QString::number(first / 16), gangs);
    }
    // A ring of gangs with their trims ganged (inputs 1-2, 2-3, 3-1), over the first objects: once the engine
    // made the links of all three, a trim went round them for ever and the queued messages grew without end.
    QByteArray ring;
    const int rings[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    for (int object = 0; object < 64; ++object)
    {
        for (int g = 0; g < 3; ++g)
        {
            QByteArray trims(30, char(255));
            trims[0] = char(INPUT_CHANNEL);
            trims[1] = char(rings[g][0]);
            trims[2] = char(rings[g][1]);
            trims.replace(17, 13, QByteArray(13, '\0'));
            trims[17] = 1; // gangedGainTrim
            ring += record(UWORD(object), UWORD(PARAMETER_BASE + g), trims);
        }
    }
    Write(folder, "gang-ring", ring);

    // Stereo images of inputs 1 to 4 (objects 632, 648, 664 and 680 of a fresh engine), each subscribed to
    // the other three, then a width: each relays what it hears to two more, so the informs once doubled
    // round the ring until memory ran out.
    QByteArray stereoRing;
    const int images[4] = {632, 648, 664, 680};
    for (int subscriber : images)
    {
        for (int publisher : images)
        {
            if (subscriber == publisher)
            {
                continue;
            }
            cJVNetMessage subscription;
            subscription.AppendDataBufferUWORD(kLocalConnection);
            subscription.AppendDataBufferUWORD(UWORD(subscriber + 1));
            subscription.AppendDataBufferUWORD(PARAMETER_BASE);
            subscription.AppendDataBufferUWORD(PARAMETER_BASE);
            subscription.AppendDataBufferUBYTE(0);
            subscription.AppendDataBufferUBYTE(0);
            stereoRing += record(UWORD(publisher), M_OBJECT_ADD_TO_INFORM_LIST,
                                 QByteArray(reinterpret_cast<const char*>(subscription.GetDataBuffer()),
                                            subscription.GetLength()));
        }
    }
    stereoRing += record(UWORD(images[0]), PARAMETER_BASE, Word(50));
    Write(folder, "stereo-image-ring", stereoRing);
}
// Records for the gate pair: a selector (the method's index in the target's table, bit 7 for the right-hand
// gate), a length byte and the payload; status blocks as a gate writes them.
void WriteGateSeeds()
{
    const QString folder = "StageBox/Core/gate-status-corpus";
    const auto record = SelectorRecord;
    constexpr UBYTE kSetStatus = 0;
    constexpr UBYTE kThreshold = 7;
    constexpr UBYTE kUpper = 8;
    constexpr UBYTE kLower = 9;
    constexpr UBYTE kTiming = 14;
    constexpr UBYTE kFullData = 18;
    QTemporaryDir storageFolder;
    QByteArray blocks[nGate::NUMBER_OF_GATE_TYPES];
    {
        cSyscallMessagesPollLocker pollLock;
        cNonVolatileStorageManager storage(storageFolder.filePath("SRAM"), 1 << 12, true, false);
        cGateDriver driver(0, "Seed Gate", storage, nullptr, nullptr);
        for (ULONG type = 0; type < nGate::NUMBER_OF_GATE_TYPES; ++type)
        {
            cJVNetMessage block;
            driver.GetGate()->FillGetStatus(block);
            block.GetDataBuffer()[1] = UBYTE(type);
            blocks[type] = QByteArray(reinterpret_cast<const char*>(block.GetDataBuffer()), block.GetLength());
        }
    }
    // The earlier versions: 25 and 24 bytes, the later without the type byte.
    const QByteArray version2 = QByteArray(1, char(cGate::GATE_VERSION2)) + QByteArray(24, '\x10');
    const QByteArray version1 = QByteArray(1, char(cGate::GATE_VERSION1)) + QByteArray(23, '\x20');
    Write(folder, "statuses", record(kSetStatus, blocks[0]) + record(kSetStatus, blocks[1]) +
                                  record(kFullData, blocks[2]) + record(kSetStatus | 0x80, blocks[3]) +
                                  record(kSetStatus, version2) + record(kSetStatus, version1));
    Write(folder, "dual-expander", record(kSetStatus, blocks[2]) + record(kUpper, Word(0x8000 - 5120)) +
                                       record(kLower, Word(0x8000 + 3000)) + record(kLower, Word(0)));
    Write(folder, "source-expander", record(kSetStatus, blocks[3]) + record(kTiming, QByteArray(1, '\x03')) +
                                         record(kUpper, Word(0xFFFF)) + record(kTiming, QByteArray(1, '\x01')));
    Write(folder, "ramp", record(kThreshold, Word(0x8000 - 2560)) + record(kThreshold, Word(0x8000)) +
                              record(kThreshold, Word(0)));
}

// Records of StageBoxDynamicsStatusFuzz: selector, index, length and payload.
void WriteDynamicsSeeds()
{
    const QString folder = "StageBox/Core/dynamics-corpus";
    const auto record = IndexedRecord;
    constexpr UBYTE kSetStatus = 0;
    constexpr UBYTE kFullData = 6;
    constexpr UBYTE kType = 7;
    constexpr UBYTE kSideChain = 8;
    constexpr UBYTE kPoint = 10;
    constexpr UBYTE kRightPoint = 15;
    constexpr UBYTE kPatch = 16;
    QTemporaryDir storageFolder;
    QByteArray block;
    {
        cSyscallMessagesPollLocker pollLock;
        cNonVolatileStorageManager storage(storageFolder.filePath("SRAM"), 1 << 12, true, false);
        cDynamicsUnit unit(0, "Seed Dynamics Unit", nullptr, nullptr, storage);
        cJVNetMessage status;
        unit.AppendStatus(status);
        block = QByteArray(reinterpret_cast<const char*>(status.GetDataBuffer()), status.GetLength());
    }
    QByteArray threeBand = block;
    threeBand[1] = 1;
    QByteArray version2 = block;
    version2[0] = 2;
    Write(folder, "statuses", record(kSetStatus, 0, block) + record(kFullData, 0, threeBand) +
                                  record(kSetStatus, 0, version2) + record(kSetStatus, 0, block.left(60)));
    Write(folder, "crossovers", record(kPoint, 17, Word(0x7000)) + record(kPoint, 19, Word(0x3000)) +
                                    record(kType, 0, QByteArray(1, '\x01')) + record(kPoint, 18, Word(0xFFFF)) +
                                    record(kPoint, 20, Word(0x8010)));
    const QByteArray keyed = QByteArray(8, '\0') + QByteArray(8, '\x01');
    Write(folder, "side-chain", record(kSideChain, 0, keyed + QByteArray(1, '\x01') + QByteArray(1, char(200))) +
                                    record(kSideChain, 0, keyed + QByteArray(1, '\x05') + QByteArray(1, '\x01')));
    // Units 0 and 1 fed by both insert sends of input pair 2, then the pair's right unit set directly.
    QByteArray patch;
    for (int unit = 0; unit < 32; ++unit)
    {
        patch += unit < 2 ? QByteArray(1, '\x05') + Word(size_t(4 + unit)) : QByteArray(1, '\x11') + Word(0);
    }
    Write(folder, "pairing", record(kPatch, 0, patch) + record(kRightPoint, 9, Word(0x8020)) +
                                 record(kPoint, 9, Word(0x8040)));
}
} // namespace

// One record of CommonIOStatusFuzz: object, method index (in its list), length and payload.
QByteArray IORecord(int object, int method, const cJVNetMessage& payload = cJVNetMessage())
{
    return QByteArray(1, char(object)) + QByteArray(1, char(method)) + QByteArray(1, char(payload.GetLength())) +
           QByteArray(reinterpret_cast<const char*>(payload.GetDataBuffer()), payload.GetLength());
}

cJVNetMessage Bytes(std::initializer_list<UBYTE> bytes)
{
    cJVNetMessage message;
    for (UBYTE byte : bytes)
    {
        message.AppendDataBufferUBYTE(byte);
    }
    return message;
}

void WriteIOStatusSeeds()
{
    // Method indices of the target's list: 0 set status, 1 ask, 2 defaults, 4 scene store, 5 tracking,
    // 6 relative store, 7 set status with tracking, 8 to 12 the parameters 0x1000 to 0x1004.
    sAnalogueInputStatus analogue;
    analogue.mGain = 0x1E80;
    analogue.mPad = true;
    cJVNetMessage record;
    analogue.Append(record);
    const QString folder = "Common/IOStatusCorpus";
    Write(folder, "analogue-set-status", IORecord(0, 0, record) + IORecord(0, 1));
    cJVNetMessage twoRecords;
    analogue.Append(twoRecords);
    analogue.mGain = 0x2100;
    analogue.Append(twoRecords);
    Write(folder, "analogue-relative-store",
          IORecord(0, 5, Bytes({1})) + IORecord(0, 10, Bytes({0x9E, 0x00})) + IORecord(0, 6, twoRecords));
    Write(folder, "analogue-pad-sequence", IORecord(0, 12, Bytes({1})) + IORecord(0, 11, Bytes({1})) + IORecord(0, 2));
    cJVNetMessage otherVersion = record;
    otherVersion.SetDataBufferUBYTE(2, 0);
    Write(folder, "analogue-bad-version", IORecord(0, 0, otherVersion) + IORecord(0, 7, Bytes({1, 0x10})));
    sDigitalInputStatus digital;
    digital.mBypass = true;
    cJVNetMessage digitalRecord;
    digital.Append(digitalRecord);
    Write(folder, "digital-input-bypass",
          IORecord(1, 0, digitalRecord) + IORecord(1, 8, Bytes({0})) + IORecord(1, 4));
    sDigitalOutputStatus output;
    output.mSampleRate = 2;
    cJVNetMessage outputRecord;
    output.Append(outputRecord);
    Write(folder, "digital-output-rate",
          IORecord(2, 0, outputRecord) + IORecord(2, 9, Bytes({1})) + IORecord(2, 2) + IORecord(2, 0, Bytes({3, 1})));
}

// Keeps the payload of the last reply it sees.
class cReplyCatcher : public cSyscallSendMessageCallback
{
public:
    bool InterceptMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == M_REPLY_OK)
        {
            mReply = QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        }
        return false;
    }
    QByteArray mReply;
};

// Records for the DCA object (a cross-fade byte, then selector, length, payload): the status it answers
// after levels, mutes and PAFL switches were set, recalled, stored and faded.
void WriteDCASeeds()
{
    const QString folder = "StageBox/Core/dca-corpus";
    QTemporaryDir temporary;
    cNonVolatileStorageManager storage(temporary.filePath("SRAM"), 1 << 12, true, false);
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfPAFLs = 2;
    cStageBoxSceneSafesOrRecallFilter filter;
    cDCALevelsAndMutes dca(storage, filter, filter, configuration);
    gRegistryRouter->SyscallPoll();
    const auto send = [&](UWORD method, const QByteArray& data) {
        cJVNetMessage message = Message(dca.GetHandle(), method, data);
        message.mConnectionId = kLocalConnection;
        dca.EntrypointMessage(message);
    };
    send(PARAMETER_BASE + 3, Word(0x8000 - 0x600));
    send(PARAMETER_BASE + 24 + 5, QByteArray(1, char(1)));
    cReplyCatcher catcher;
    SetSyscallSendMessageCallback(&catcher);
    send(M_ALL_GET_CURRENT_STORE, QByteArray());
    SetSyscallSendMessageCallback(nullptr);
    gRegistryRouter->SyscallPoll();
    const QByteArray status = catcher.mReply;
    const auto record = SelectorRecord;
    // Selectors: the status methods 10, 11, 14, 15, 18, 19 are 0 to 5; parameter p is 6 + p.
    const auto parameter = [&](int p, const QByteArray& payload) { return record(UBYTE(6 + p), payload); };
    QByteArray other = status;
    other[0] = char(2);
    Write(folder, "recall-and-store",
          QByteArray(1, char(8)) + record(2, status) + record(1, QByteArray()) + record(4, QByteArray(1, char(1))) +
              parameter(7, Word(0x7000)) + record(3, status) + record(5, status + status) + record(0, other));
    Write(folder, "levels-and-force",
          QByteArray(1, char(0)) + parameter(0, Word(0)) + parameter(154, QByteArray(1, char(1))) +
              parameter(0, Word(0x7800)) + parameter(24, QByteArray(1, char(1))) + record(250, QByteArray("\x02\x70\x00", 3)) +
              record(251, QByteArray("\x11\x01", 2)));
    Write(folder, "pafl-and-solo",
          QByteArray(1, char(2)) + parameter(144, QByteArray(1, char(1))) + parameter(48 + 4, QByteArray(1, char(1))) +
              parameter(96 + 5, QByteArray(1, char(1))) + parameter(178, QByteArray(1, char(2))) +
              parameter(179, Word(1)) + parameter(148, QByteArray(1, char(0))) + parameter(150, QByteArray(1, char(1))));
}

// Records for the automatic mic mixer: a selector (the method's index in the target's table, bit 7 to pad
// the payload to the method's full length), an index byte, a length byte and the payload; the status as
// a fresh mixer writes it.
void WriteAutoMicMixerSeeds()
{
    const QString folder = "StageBox/Core/amm-corpus";
    const auto record = IndexedRecord;
    constexpr UBYTE kSetStatus = 0;
    constexpr UBYTE kActive = 7;
    constexpr UBYTE kNumber = 8;
    constexpr UBYTE kTable = 9;
    constexpr UBYTE kSolo = 17;
    constexpr UBYTE kChair = 18;
    constexpr UBYTE kChairThreshold = 22;
    constexpr UBYTE kStatus = 29;
    constexpr UBYTE kFrames = 32;
    constexpr UBYTE kPad = 0x80;
    QTemporaryDir storageFolder;
    QByteArray status;
    {
        cSyscallMessagesPollLocker pollLock;
        cNonVolatileStorageManager storage(storageFolder.filePath("SRAM"), 1 << 12, true, true);
        const sInputConfigurationSettings inputs;
        const sMixerConfigurationSettings mixes;
        cAutoMicMixer mixer(storage, inputs, mixes, nullptr, nullptr);
        cJVNetMessage block;
        mixer.AppendStatus(block);
        status = QByteArray(reinterpret_cast<const char*>(block.GetDataBuffer()), block.GetLength());
    }
    QByteArray table;
    for (int slot = 0; slot < 64; ++slot)
    {
        const UWORD inputs[] = {3, 20, 96, 200};
        table += Word(slot < 4 ? inputs[slot] : 0xFFFF);
    }
    QByteArray otherVersion = status.left(255);
    otherVersion[0] = 2;
    Write(folder, "statuses", record(kSetStatus | kPad, 0, status.left(255)) + record(kStatus | kPad, 0, status.left(255)) +
                                  record(kSetStatus | kPad, 0, otherVersion) + record(kSetStatus, 0, status.left(100)));
    Write(folder, "assignments", record(kTable, 0, table) + record(kNumber, 0, QByteArray(1, '\x04')) +
                                     record(kNumber, 0, QByteArray(1, '\x03')) + record(kActive, 3, QByteArray(1, '\x01')) +
                                     record(kSolo, 3, QByteArray(1, '\x01')) + record(kChair, 3, QByteArray(1, '\x01')) +
                                     record(kChairThreshold, 0, Word(0x8000)) + record(kChairThreshold, 0, Word(0x80F0)) +
                                     record(kNumber, 0, QByteArray(1, '\x01')));
    QByteArray levels;
    for (int i = 0; i < 255; ++i)
    {
        levels += char(i % 6 == 5 ? 0x7F : 0x00);
    }
    Write(folder, "levels", record(kTable, 0, table) + record(kFrames | kPad, 0, levels) + record(kFrames, 0, QByteArray()));
}

// The follow-pan list of a configuration with stereo sends, as the engine packs it into its
// 0x1000 message (selector byte 0) and as the show's component writes it to its file (selector
// byte 1); beside each, the engine's list cut short of a whole entry, a later file version and a
// file with lines it cannot read.
void WriteFollowPanSeeds()
{
    const QString folder = "Surface/Core/follow-pan-corpus";
    QTemporaryDir temporary;
    cJVNetMessage packed;
    QByteArray file;
    {
        cSyscallMessagesPollLocker pollLock;
        cNonVolatileStorageManager storage(temporary.filePath("SRAM"), 1 << 16, true, true);
        sMixerConfigurationSettings configuration;
        configuration.mNumberOfStereoAuxes = 2;
        configuration.mNumberOfStereoFXSends = 1;
        configuration.mNumberOfStereoMatrices = 1;
        configuration.UpdateCache();
        cFollowPanSettings engine(storage, configuration);
        cFollowPanSettingsBase::containerType list = engine.GetSettings();
        for (size_t i = 0; i < list.size(); ++i)
        {
            list[i].mFollow = i % 2 == 0;
            list[i].mInvert = i % 3 == 1;
        }
        cJVNetMessage set;
        cFollowPanSettingsBase::PackJVNetMessage(set, list);
        engine.SetFromJVNetMessage(set);
        cFollowPanSettingsBase::PackJVNetMessage(packed, engine.GetSettings());

        // No system builder here: the component's link to the engine is refused, and it is given the
        // list as the link would give it.
        cFollowPanSettingsArchiverRestorer archiver("");
        packed.mMethod = cFollowPanSettingsArchiverRestorer::kSettingsParameter;
        archiver.EntrypointMessage(packed);
        archiver.Archive(QDir(temporary.path()));
        QFile written(temporary.filePath(QString(cFollowPanSettingsArchiverRestorer::kFolderName) + "/" +
                                         cFollowPanSettingsArchiverRestorer::kFileName));
        if (written.open(QIODevice::ReadOnly))
        {
            file = written.readAll();
        }
    }
    if (packed.GetLength() == 0 || file.isEmpty())
    {
        fprintf(stderr, "no follow-pan list to write\n");
        return;
    }
    const QByteArray message(reinterpret_cast<const char*>(packed.GetDataBuffer()), packed.GetLength());
    Write(folder, "message-list", QByteArray(1, '\0') + message);
    Write(folder, "message-odd-length", QByteArray(1, '\0') + message.left(message.size() - 1));
    Write(folder, "file-list", QByteArray(1, '\1') + file);
    const int firstLineEnd = file.indexOf('\n');
    const QByteArray entries = file.mid(firstLineEnd + 1);
    Write(folder, "file-version-2",
          QByteArray(1, '\1') + QByteArray::number(cFollowPanSettingsArchiverRestorer::kFileVersion + 1) + "\n" +
              entries);
    // A line of three fields, one of a type from 18 on and one of text, between the written ones.
    Write(folder, "file-bad-lines",
          QByteArray(1, '\1') + file.left(firstLineEnd + 1) + "5,0,1\n18,0,1,1\nabc\n" + entries);
}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s <tests/fuzz folder>\n", argv[0]);
        return 2;
    }
    gRoot = QString::fromLocal8Bit(argv[1]);
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    InitialiseSyscall();
    WriteFrameSeeds();
    WriteDatagramSeeds();
    WriteNTPSeeds();
    WriteFileTransferSeeds();
    WriteMixerConfigurationSeeds();
    WriteStorageSeed();
    WriteEngineSeeds();
    WriteGateSeeds();
    WriteDynamicsSeeds();
    WriteIOStatusSeeds();
    WriteDCASeeds();
    WriteAutoMicMixerSeeds();
    WriteFollowPanSeeds();
    UninitialiseSyscall();
    cEventLoggerInterface::SetInstance(nullptr);
    return 0;
}
