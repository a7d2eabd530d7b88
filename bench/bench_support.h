#pragma once
// What the benchmarks share: the shipped reference data imported once into a
// database of a temporary folder, the median of repeated runs, a main()
// that runs the benchmarks the command line names and then a report of the
// benchmark's own, and the comparison of our side of a benchmark with its
// literal side (the statement or the steps as the original program ran
// them, on the same data).

#include "core/data/connection.h"
#include "core/refdata/reference_importer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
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

// Two benchmarks that do the same work, ours and the literal one, by the
// names of their functions; their runs are matched by argument
// ("BM_DgSearch/2" with "BM_DgSearchLiteral/2").
struct Comparison {
    std::string ours;
    std::string literal;
};

// The console's report (coloured on a terminal) and, after it, each
// comparison: the median of the repetitions of both sides (the one run
// without repetitions) in wall-clock and processor time, what each side
// does (its label), and how many times longer the literal side takes.
class ComparisonReporter : public benchmark::ConsoleReporter {
public:
    explicit ComparisonReporter(std::vector<Comparison> comparisons)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), m_comparisons(std::move(comparisons))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median))
                continue;
            Measured& measured = m_measured[{run.run_name.function_name, run.run_name.args}];
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const Times times{run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit};
            if (median)
                measured.median = times;
            else
                measured.runs.push_back(times);
            measured.label = run.report_label;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::string text;
        for (const Comparison& comparison : m_comparisons)
            for (const auto& [key, ours] : m_measured) {
                if (key.first != comparison.ours)
                    continue;
                const auto literal = m_measured.find({comparison.literal, key.second});
                if (literal == m_measured.end())
                    continue;
                const Times a = ours.times();
                const Times b = literal->second.times();
                const std::string name = key.first + (key.second.empty() ? std::string() : "/" + key.second);
                text += name + "  ratio " + ratio(b.wall, a.wall) + " (processor " + ratio(b.processor, a.processor)
                        + ")\n    " + shown(a.wall) + " (processor " + shown(a.processor) + ")  " + ours.label
                        + "\n    " + shown(b.wall) + " (processor " + shown(b.processor) + ")  "
                        + literal->second.label + "\n";
            }
        if (text.empty())
            return;
        GetOutputStream() << "\nMedians, ours against the literal side (ratio: literal / ours, wall-clock and processor time):\n" << text;
        GetOutputStream().flush();
    }

private:
    struct Times {
        double wall = 0;        // seconds
        double processor = 0;
    };
    struct Measured {
        std::vector<Times> runs;
        std::optional<Times> median;
        std::string label;
        Times times() const
        {
            if (median || runs.empty())
                return median.value_or(Times{});
            std::vector<double> wall, processor;
            for (const Times& t : runs) {
                wall.push_back(t.wall);
                processor.push_back(t.processor);
            }
            const auto middle = [](std::vector<double>& v) {
                std::sort(v.begin(), v.end());
                return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
            };
            return {middle(wall), middle(processor)};
        }
    };

    static std::string shown(double seconds)
    {
        char text[32];
        if (seconds >= 1)
            std::snprintf(text, sizeof text, "%.3g s", seconds);
        else if (seconds >= 1e-3)
            std::snprintf(text, sizeof text, "%.3g ms", seconds * 1e3);
        else
            std::snprintf(text, sizeof text, "%.3g us", seconds * 1e6);
        return text;
    }
    static std::string ratio(double literal, double ours)
    {
        char text[32];
        std::snprintf(text, sizeof text, ours > 0 ? "%.3g" : "-", ours > 0 ? literal / ours : 0.0);
        return text;
    }

    std::vector<Comparison> m_comparisons;
    std::map<std::pair<std::string, std::string>, Measured> m_measured;
};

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

// Whether the command line leaves the console's report (no
// --benchmark_format, or "console"); read before benchmark::Initialize.
inline bool consoleReportAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::string option = "--benchmark_format=";
        if (argument.rfind(option, 0) == 0)
            return argument.substr(option.size()) == "console";
    }
    return true;
}

// Runs the benchmarks the command line names (after benchmark::Initialize)
// with the comparisons printed after the console's report; another
// --benchmark_format (json, csv) gets Google Benchmark's own report.
inline void runWithComparisons(std::vector<Comparison> comparisons, bool console)
{
    if (console) {
        ComparisonReporter reporter(std::move(comparisons));
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
}

// The same, with the comparisons of ours against the literal side printed
// after the console's report.
template <class App = QCoreApplication>
int runComparisons(int argc, char** argv, std::vector<Comparison> comparisons)
{
    App app(argc, argv);
    const bool console = consoleReportAsked(argc, argv);
    benchmark::Initialize(&argc, argv);
    runWithComparisons(std::move(comparisons), console);
    benchmark::Shutdown();
    return 0;
}

} // namespace vantrel::bench
