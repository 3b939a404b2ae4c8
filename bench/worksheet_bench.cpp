// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a worksheet costs: the largest sheet, 60 systems with their
// correction, written as a PDF into memory and into a file as the command
// line writes it; and the corrections alone.

#include "drill/correction.h"
#include "system/series.h"
#include "worksheet.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr std::uint32_t benchSeed = 42;

void BM_WorksheetIntoMemory(benchmark::State &state)
{
    const trevane::WorksheetOptions options{benchSeed, static_cast<int>(state.range(0)),
                                            state.range(1) != 0};
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        trevane::paintWorksheet(buffer, options);
        bytes = buffer.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WorksheetIntoMemory)
    ->Args({trevane::maximumSystemCount, 1})
    ->Args({trevane::maximumSystemCount, 0})
    ->Args({trevane::defaultSystemCount, 1})
    ->Unit(benchmark::kMillisecond);

void BM_WorksheetToFile(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("fiche.pdf"));
    const trevane::WorksheetOptions options{benchSeed, trevane::maximumSystemCount, true};
    for (auto _ : state) {
        if (!trevane::writeWorksheet(file, options).isEmpty())
            state.SkipWithError("the worksheet could not be written");
    }
}
BENCHMARK(BM_WorksheetToFile)->Unit(benchmark::kMillisecond);

void BM_SixtyCorrections(benchmark::State &state)
{
    for (auto _ : state) {
        for (const trevane::ExerciseState &system :
             trevane::drawSeries(benchSeed, trevane::maximumSystemCount))
            benchmark::DoNotOptimize(trevane::workedCorrection(system));
    }
}
BENCHMARK(BM_SixtyCorrections)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need a platform, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
