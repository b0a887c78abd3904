// The event-log page's back end given 6 sources x 2,000 stored events (each source's batch, its
// lists pruned and the shown list rebuilt) and then a view toggle to the detailed view, beside a
// plain loop that sorts the same 12,000 records by time and formats a row for each. The page keeps
// an item per record in its lists and formats only what it shows (the rest is pruned unseen), with
// a model row for each shown item at every rebuild. Quiet and busy (15 "yes" at nice 19) in one
// run. Case EventLogRebuild; goals: within 2x of the plain loop and under 100 ms. Run with a
// temporary HOME (the page reads its clear-history time stamp there).
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogEntry.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/HolderBench.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using nHolderBench::Milliseconds;
constexpr int kSources = 6;
constexpr int kEventsPerSource = 2000;
constexpr int kRepetitions = 11;
constexpr double kRatioGoal = 2.0;
constexpr double kTimeGoal = 100.0;
const char* const kTags[kSources] = {"StageBox", "Surface", "Ostrand", "Pendrix", "Console", "TouchScreen"};

QList<sTraceEvent> Batch(int source)
{
    QList<sTraceEvent> events;
    const QDateTime start(QDate(2026, 12, 1), QTime(8, 0));
    for (int index = 0; index < kEventsPerSource; ++index)
    {
        sTraceEvent event;
        // The sources interleave in time, as units logging at once do.
        event.mDateTime = start.addMSecs(qint64(index) * 1000 + source * 37);
        event.SetText(QByteArray("Event ") + QByteArray::number(index) + " of unit " + kTags[source] +
                      ": a message of ordinary length for a console's log");
        event.mLevel = EventLogger::eEventLogLevel(index % 4);
        event.mCode = index;
        event.mNumber = ULONG(-(kEventsPerSource - index));
        events.append(event);
    }
    return events;
}

double MeasurePage(cEventLogFormBackend& page, const std::vector<QList<sTraceEvent>>& batches, int& rows)
{
    std::vector<double> times;
    for (int round = 0; round < kRepetitions; ++round)
    {
        page.setShowDiagnostics(false);
        for (int source = 0; source < kSources; ++source)
        {
            page.ClearLogs(eEventLogSources(source));
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto start = std::chrono::steady_clock::now();
        for (int source = 0; source < kSources; ++source)
        {
            page.PriorEventsSlot(batches[size_t(source)], true, eEventLogSources(source), kTags[source]);
        }
        page.setShowDiagnostics(true);
        // The rows each rebuild let go are deleted as the event loop would, and counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        rows = page.GetEventLogModel()->count();
    }
    return nBusyLoad::Median(times);
}

double MeasurePlain(const std::vector<QList<sTraceEvent>>& batches, int& rows)
{
    struct sRecord
    {
        const sTraceEvent* mEvent;
        int mSource;
    };
    std::vector<double> times;
    for (int round = 0; round < kRepetitions; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        std::vector<sRecord> records;
        records.reserve(size_t(kSources * kEventsPerSource));
        for (int source = 0; source < kSources; ++source)
        {
            for (const sTraceEvent& event : batches[size_t(source)])
            {
                records.push_back({&event, source});
            }
        }
        std::stable_sort(records.begin(), records.end(), [](const sRecord& a, const sRecord& b) {
            return a.mEvent->mDateTime > b.mEvent->mDateTime;
        });
        QStringList shown;
        shown.reserve(int(records.size()));
        for (const sRecord& record : records)
        {
            const QString description = QStringLiteral("%1 - %2").arg(QLatin1String(kTags[record.mSource]),
                                                                    QString::fromUtf8(record.mEvent->mText));
            shown.append(QStringLiteral(" %1  %2  %3")
                             .arg(record.mEvent->mDateTime.date().toString(QStringLiteral("dd/MM/yyyy")),
                                  record.mEvent->mDateTime.time().toString(QStringLiteral("hh:mm:ss")), description));
        }
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        rows = shown.size();
    }
    return nBusyLoad::Median(times);
}

bool Report(const char* when, double page, double plain, int pageRows, int plainRows)
{
    const double ratio = plain > 0 ? page / plain : 0;
    const bool met = ratio <= kRatioGoal && page < kTimeGoal;
    std::printf("%s: EventLogRebuild page %.2f ms (%d rows shown), plain sort and format %.2f ms (%d rows), "
                "ratio %.2f (goals within %.1fx and under %.0f ms): %s\n",
                when, page, pageRows, plain, plainRows, ratio, kRatioGoal, kTimeGoal, met ? "met" : "NOT MET");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    InitialiseSyscall();
    std::vector<QList<sTraceEvent>> batches;
    for (int source = 0; source < kSources; ++source)
    {
        batches.push_back(Batch(source));
    }
    int pageRows = 0;
    int plainRows = 0;
    bool met = true;
    {
        cEventLogFormBackend page(false, cControlData(), nullptr);
        nBusyLoad::Uptime("before");
        const double quietPage = MeasurePage(page, batches, pageRows);
        const double quietPlain = MeasurePlain(batches, plainRows);
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const double busyPage = MeasurePage(page, batches, pageRows);
        const double busyPlain = MeasurePlain(batches, plainRows);
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        met = Report("quiet", quietPage, quietPlain, pageRows, plainRows) && met;
        met = Report("busy", busyPage, busyPlain, pageRows, plainRows) && met;
        page.DestroyDrivers();
    }
    return met ? 0 : 2;
}
