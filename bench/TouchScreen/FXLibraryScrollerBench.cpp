// Twelve FX library scrollers (two each of six effects) rebuilding their lists over 500 FX
// libraries spread over the factory, local and drive lists of the holder's real library client,
// beside plain code doing the same work for the same twelve effects: the three lists' keys, a
// copy of each library's records, the effect read from the first record and a case-blind sort of
// the kept keys. The sides alternate 31 times and the medians give the ratio. Goals: at most 2x,
// and the twelve rebuilds under 100 ms. Offscreen, quiet and busy in one run; the load average is
// printed around it. Run it as TouchScreenFXLibraryScrollerBench (Release).
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "StageBox/Core/FXManagerStatus.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/HolderBench.h"

#include <QApplication>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace nLibrary;

namespace
{
constexpr int kLibraries = 500;
constexpr int kRepetitions = 31;
constexpr double kGoal = 2.0;
constexpr double kLimitMs = 100.0;
const eFXUnitType kScrollerTypes[] = {FX_UNIT_SMR,     FX_UNIT_ECHO,    FX_UNIT_CHORUS,
                                      FX_UNIT_FLANGER, FX_UNIT_PHASER,  FX_UNIT_DE_ESSER};
// The libraries hold these and two effects no scroller lists.
const eFXUnitType kLibraryTypes[] = {FX_UNIT_SMR,     FX_UNIT_ECHO,   FX_UNIT_CHORUS,   FX_UNIT_FLANGER,
                                     FX_UNIT_PHASER,  FX_UNIT_DE_ESSER, FX_UNIT_DOUBLER, FX_UNIT_GATED_VERB};

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

UWORD ProgramOf(eFXUnitType type)
{
    for (ULONG program = 1; program < 256; ++program)
    {
        if (cFXGUIIdentity::GetEffectTypeOfProgram(program) == type)
        {
            return UWORD(program);
        }
    }
    return 0;
}

// The libraries, as the library file manager sends them to the client.
void FillClient(cLibraryManagerClient* client)
{
    static const UWORD kMethods[] = {cLibraryManagerClient::M_FACTORY_LIBRARY, cLibraryManagerClient::M_LOCAL_LIBRARY,
                                     cLibraryManagerClient::M_USB_LIBRARY};
    cSyscallMessagesPollLocker pollLock;
    for (int index = 0; index < kLibraries; ++index)
    {
        const eLocation location = eLocation(index % 3);
        sFXManagerStatus status;
        status.mProgram = ProgramOf(kLibraryTypes[index % 8]);
        cJVNetMessage record(0);
        AppendFXManagerStatus(record, status);
        const UBYTE* const bytes = record.GetDataBuffer();
        // Mixed case, so that the case-blind order differs from the plain one.
        const QString name = QString::asprintf(index % 2 != 0 ? "lib %03d" : "LIB %03d", (index * 37) % kLibraries);
        cLibraryData library(name, location, TYPE_FX);
        library.AddAllLibraryData({QList<UBYTE>(bytes, bytes + record.GetLength())});
        cJVNetMessage message;
        library.PutLibraryInMessage(message, kMethods[location]);
        message.mConnectionId = kLocalConnection;
        message.mDestination = client->GetHandle();
        message.mSource = kNoHandle;
        client->EntrypointMessage(message);
    }
}

// What a scroller's rebuild does, written plainly.
QList<sLibraryKey> PlainList(const cLibraryManagerClient* client, eFXUnitType type)
{
    QList<sLibraryKey> keys;
    for (const eLocation location : {FACTORY_LIBRARIES, LOCAL_LIBRARIES, USB_LIBRARIES})
    {
        QList<sLibraryKey> located;
        client->GetLibraries(located, location, TYPE_FX);
        keys.append(located);
    }
    QList<sLibraryKey> kept;
    for (const sLibraryKey& key : keys)
    {
        const QList<QList<UBYTE>> data = client->GetCopyOfLibraryDataList(key);
        if (!data.isEmpty() && data.first().size() >= 4 && data.first()[0] > 4 &&
            cFXGUIIdentity::GetEffectTypeOfProgram(data.first()[3]) == type)
        {
            kept.append(key);
        }
    }
    std::sort(kept.begin(), kept.end(),
              [](const sLibraryKey& a, const sLibraryKey& b) { return a.mName.toLower() < b.mName.toLower(); });
    return kept;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    nHolderBench::StartHolder();
    bool met = false;
    {
        cLibraryManagerClient* const client = cUIManagerHolder::Instance()->libraryManager();
        if (client == nullptr)
        {
            std::printf("no library client\n");
            return 1;
        }
        FillClient(client);
        nHolderBench::Drain();
        int listed = 0;
        for (const eLocation location : {FACTORY_LIBRARIES, LOCAL_LIBRARIES, USB_LIBRARIES})
        {
            QList<sLibraryKey> keys;
            client->GetLibraries(keys, location, TYPE_FX);
            listed += keys.size();
        }
        cControlData::cControlDataInternal record{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
        cFormBase form{cControlData(&record), nullptr};
        std::vector<cFXLibraryScroller*> scrollers;
        for (int index = 0; index < 12; ++index)
        {
            scrollers.push_back(new cFXLibraryScroller({}, &form, nullptr, kScrollerTypes[index % 6], sFontStyle()));
        }
        nHolderBench::Drain();
        // Both sides list the same libraries.
        bool same = listed == kLibraries;
        for (int index = 0; index < 12; ++index)
        {
            same = same && scrollers[size_t(index)]->GetLibraries() == PlainList(client, kScrollerTypes[index % 6]);
        }
        std::printf("%d libraries listed, each scroller lists %d; the sides agree: %s\n", listed,
                    scrollers[0]->Count(), same ? "yes" : "NO");
        const auto measure = [&](const char* when) {
            std::vector<double> scrollerTimes;
            std::vector<double> plainTimes;
            int plainCount = 0;
            for (int repetition = 0; repetition < kRepetitions; ++repetition)
            {
                auto start = std::chrono::steady_clock::now();
                for (cFXLibraryScroller* const scroller : scrollers)
                {
                    scroller->UpdateLibraryData();
                }
                scrollerTimes.push_back(Milliseconds(start));

                start = std::chrono::steady_clock::now();
                for (int index = 0; index < 12; ++index)
                {
                    plainCount += PlainList(client, kScrollerTypes[index % 6]).size();
                }
                plainTimes.push_back(Milliseconds(start));
            }
            const double s = nBusyLoad::Median(scrollerTimes);
            const double p = nBusyLoad::Median(plainTimes);
            const bool ok = s / p <= kGoal && s < kLimitMs;
            std::printf("%s: twelve scrollers rebuilding over %d libraries %.3f ms, plain %.3f ms (%d kept), ratio "
                        "%.2f (goal %.0fx, under %.0f ms): %s\n",
                        when, kLibraries, s, p, plainCount / kRepetitions, s / p, kGoal, kLimitMs,
                        ok ? "met" : "NOT met");
            return ok;
        };
        nBusyLoad::Uptime("before");
        const bool quietMet = measure("quiet");
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const bool busyMet = measure("busy");
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        met = same && quietMet && busyMet;
        for (cFXLibraryScroller* const scroller : scrollers)
        {
            delete scroller;
        }
    }
    nHolderBench::StopHolder();
    std::printf("%s\n", met ? "goals met" : "goals NOT met");
    return met ? 0 : 1;
}
