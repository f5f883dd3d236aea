// Runs the contenders of one benchmark row interleaved, round after round, so
// that whatever else the machine does hits them alike, and prints the medians
// and their ratios as one line of a Markdown table.
#pragma once

#include <QString>

#include <functional>
#include <optional>

struct TBenchOptions
{
    bool quick = false;
    QString only; // runs only the operations whose name contains it
    int rounds() const { return quick ? 3 : 5; }
    bool wants(const QString& operation) const;
};

// One sample of one contender: what it measured, in nanoseconds or bytes.
using TSample = std::function<double()>;

struct TBenchRow
{
    QString operation;
    int n = 0;
    TSample vellmark;
    TSample floor;
    TSample peer; // empty: no peer does this
    // The most Vellmark may take, as a multiple of the floor.
    double target = 0;
    bool bytes = false;
    int rounds = 0; // 0: as the options say
};

struct TBenchResult
{
    double vellmark = 0;
    double floor = 0;
    std::optional<double> peer;
};

class TBenchTable
{
public:
    explicit TBenchTable(const TBenchOptions& options);

    static void printHeader();
    TBenchResult run(const TBenchRow& row);
    // How cost grows from N to 10 N.
    static void printGrowth(const QString& operation, int from, const TBenchResult& small, int to,
                            const TBenchResult& large);

private:
    const TBenchOptions& FOptions;
};
