#pragma once
// What the benchmarks share: the shipped reference data imported once into a
// database of a temporary folder, the median of repeated runs, and a main()
// that runs the benchmarks the command line names and then a report of the
// benchmark's own.

#include "core/data/connection.h"
#include "core/refdata/reference_importer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vantrel::bench {

// A database of its own with the reference data the program ships.
struct ShippedReference {
    QTemporaryDir dir;
    std::unique_ptr<data::Connection> db;

    explicit ShippedReference(const QString& connectionName)
    {
        data::ConnectionSettings settings;
        settings.databaseName = dir.filePath(QStringLiteral("Vantrel.sqlite"));
        db = std::make_unique<data::Connection>(connectionName, settings);
        const QString shipped = refdata::shippedReferenceFolder();
        if (shipped.isEmpty())
            throw std::runtime_error("the shipped reference data is not found");
        refdata::importReferenceData(*db, shipped);
    }
};

// The median time of `times` runs, in microseconds.
template <typename F>
double medianMicroseconds(F&& run, int times)
{
    std::vector<double> samples;
    samples.reserve(size_t(times));
    for (int i = 0; i < times; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(samples.begin(), samples.begin() + times / 2, samples.end());
    return samples[size_t(times / 2)];
}

// The body of a benchmark's main(): an application of type App, the
// benchmarks the command line names, then `report`.
template <class App = QCoreApplication>
int runBenchmarks(int argc, char** argv, const std::function<void()>& report = {})
{
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (report)
        report();
    return 0;
}

} // namespace vantrel::bench
