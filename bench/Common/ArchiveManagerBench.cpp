// Packing and unpacking a show beside GNU tar doing the same: a show-like
// folder of 500 files and about 150 MB (scene texts, preset blobs, recorded
// audio), made once in a temporary folder. Times are wall-clock, since tar's
// work happens in child processes; each run also reports the archive's size.
//
// Compare BM_ArchiveDirectory with BM_TarCreate and BM_Extract with
// BM_TarExtract, best run against best run:
//   ArchiveManagerBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "Common/ArchiveManager.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
constexpr int kTextFiles = 400;
constexpr int kPresetFiles = 80;
constexpr int kRecordingFiles = 20;

struct sRandom
{
    uint64_t mState;
    uint64_t Next()
    {
        mState ^= mState << 13;
        mState ^= mState >> 7;
        mState ^= mState << 17;
        return mState;
    }
};

// Scene-like text: repeated element names around varying numbers; compresses well.
QByteArray SceneText(sRandom& random, int size)
{
    QByteArray text;
    text.reserve(size + 128);
    while (text.size() < size)
    {
        text += "<parameter channel=\"" + QByteArray::number(int(random.Next() % 96)) + "\" gain=\"" +
                QByteArray::number(int(random.Next() % 2000) - 1000) + "\" mute=\"" +
                QByteArray::number(int(random.Next() % 2)) + "\"/>\n";
    }
    text.truncate(size);
    return text;
}

// Preset-like records: small values in wide fields, about half of it compressible.
QByteArray PresetBlob(sRandom& random, int size)
{
    QByteArray blob(size, '\0');
    for (int i = 0; i + 4 <= size; i += 4)
    {
        const uint64_t value = random.Next();
        blob[i] = char(value & 0x0F);
        blob[i + 1] = char((value >> 8) & 0xFF);
        blob[i + 3] = char((i / 64) & 0xFF);
    }
    return blob;
}

// Recording-like 16-bit samples: a tone with noise; compresses little.
QByteArray Recording(sRandom& random, int size)
{
    QByteArray samples(size, '\0');
    for (int i = 0; i + 2 <= size; i += 2)
    {
        const double tone = 6000.0 * std::sin(double(i) * 0.0031);
        const int sample = int(tone) + int(random.Next() % 4096) - 2048;
        samples[i] = char(sample & 0xFF);
        samples[i + 1] = char((sample >> 8) & 0xFF);
    }
    return samples;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    {
        abort();
    }
}

// The show's folder and what it holds, made on first use and kept for the whole run.
struct sShow
{
    QTemporaryDir mRoot;
    QString mParent;
    QString mFolder;
    qint64 mBytes = 0;

    sShow()
    {
        mParent = mRoot.path() + "/shows";
        mFolder = mParent + "/show";
        sRandom random{0x9E3779B97F4A7C15ULL};
        for (const char* folder : {"/scenes", "/presets/input", "/presets/output", "/recordings"})
        {
            QDir().mkpath(mFolder + folder);
        }
        for (int i = 0; i < kTextFiles; ++i)
        {
            Add(QString("/scenes/scene%1.xml").arg(i), SceneText(random, 1000 + int(random.Next() % 19000)));
        }
        for (int i = 0; i < kPresetFiles; ++i)
        {
            Add(QString("/presets/%1/preset%2.bin").arg(i % 2 ? "input" : "output").arg(i),
                PresetBlob(random, 200000 + int(random.Next() % 800000)));
        }
        for (int i = 0; i < kRecordingFiles; ++i)
        {
            Add(QString("/recordings/take%1.raw").arg(i), Recording(random, 4600000 + int(random.Next() % 1000000)));
        }
    }

    void Add(const QString& name, const QByteArray& bytes)
    {
        Write(mFolder + name, bytes);
        mBytes += bytes.size();
    }

    QString Path(const QString& name) const { return mRoot.path() + "/" + name; }
};

sShow& Show()
{
    static sShow show;
    return show;
}

void Run(const std::string& command)
{
    if (std::system(command.c_str()) != 0)
    {
        abort();
    }
}

std::string Quoted(const QString& path)
{
    return "'" + path.toStdString() + "'";
}

void Report(benchmark::State& state, const QString& archive)
{
    state.counters["archiveMB"] = double(QFileInfo(archive).size()) / 1e6;
    state.counters["showMB"] = double(Show().mBytes) / 1e6;
}

void BM_ArchiveDirectory(benchmark::State& state)
{
    const sShow& show = Show();
    const QString archive = show.Path("ours.tar.gz");
    for (auto _ : state)
    {
        if (!cArchiveManager::ArchiveDirectory(show.mFolder, archive, cArchiveManager::COMPRESSION_GZIP))
        {
            state.SkipWithError("archiving failed");
        }
    }
    Report(state, archive);
}
BENCHMARK(BM_ArchiveDirectory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_TarCreate(benchmark::State& state)
{
    const sShow& show = Show();
    const QString archive = show.Path("tar.tar.gz");
    for (auto _ : state)
    {
        Run("tar -czf " + Quoted(archive) + " -C " + Quoted(show.mParent) + " show");
    }
    Report(state, archive);
}
BENCHMARK(BM_TarCreate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Both extract the archive tar made, into a folder emptied before each run (outside the time).
void Unpack(benchmark::State& state, bool withTar)
{
    const sShow& show = Show();
    const QString archive = show.Path("source.tar.gz");
    if (!QFileInfo::exists(archive))
    {
        Run("tar -czf " + Quoted(archive) + " -C " + Quoted(show.mParent) + " show");
    }
    const QString destination = show.Path(withTar ? "tar-unpacked" : "ours-unpacked");
    for (auto _ : state)
    {
        state.PauseTiming();
        QDir(destination).removeRecursively();
        QDir().mkpath(destination);
        state.ResumeTiming();
        if (withTar)
        {
            Run("tar -xzf " + Quoted(archive) + " -C " + Quoted(destination));
        }
        else if (!cArchiveManager::Extract(archive, destination))
        {
            state.SkipWithError("extraction failed");
        }
    }
    QDir(destination).removeRecursively();
    Report(state, archive);
}

void BM_Extract(benchmark::State& state)
{
    Unpack(state, false);
}
BENCHMARK(BM_Extract)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_TarExtract(benchmark::State& state)
{
    Unpack(state, true);
}
BENCHMARK(BM_TarExtract)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
} // namespace
