/*
 * Times contenders against each other and prints the outcome as table rows. run() collects the
 * samples of each contender over several rounds, reduces them to medians, judges Vellmark against
 * the floor and returns the medians. printGrowth() takes two such results, for a small and a large
 * N, and judges how the cost rose. printHeader() has to come first for the rows to form a table.
 */
#include "TBenchTable.h"

#include <QList>
#include <QLocale>
#include <QTextStream>

#include <algorithm>

namespace {

// Cost from N to 10 N may grow a little faster than N.
constexpr double MaxGrowth = 12;

// One stream for all rows. Each printing method flushes it, so a row shows as soon as it is
// measured.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Takes a copy, as it sorts. There must be at least one sample: {4, 1, 9} gives 4, and {1, 2, 4,
// 9} gives the mean of the middle two, 3.
double median(QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const qsizetype middle = samples.size() / 2;
    return samples.size() % 2 ? samples.at(middle) : (samples.at(middle - 1) + samples.at(middle)) / 2;
}

QString amount(double value, bool bytes)
{
    if (bytes)
        return QStringLiteral("%1 KiB").arg(value / 1024, 0, 'f', 0);
    // Samples are in nanoseconds: 2500000 prints as "2.500 ms", 12340000 as "12.3 ms".
    const double ms = value / 1e6;
    return QStringLiteral("%1 ms").arg(ms, 0, 'f', ms < 10 ? 3 : 1);
}

QString ratio(double value, double reference)
{
    // A reference of zero has no ratio; the dash avoids dividing by it.
    if (reference <= 0)
        return QStringLiteral("–");
    return QStringLiteral("%1×").arg(value / reference, 0, 'f', 2);
}

} // namespace

bool TBenchOptions::wants(const QString& operation) const
{
    return only.isEmpty() || operation.contains(only, Qt::CaseInsensitive);
}

// Keeps a reference, so the options must outlive the table.
TBenchTable::TBenchTable(const TBenchOptions& options)
    : FOptions(options)
{
}

void TBenchTable::printHeader()
{
    out() << "| operation | N | Vellmark | floor | peer | to floor | to peer | target | |\n"
          << "|---|---:|---:|---:|---:|---:|---:|---|---|\n";
    out().flush();
}

TBenchResult TBenchTable::run(const TBenchRow& row)
{
    // Places are fixed: 0 Vellmark, 1 floor, 2 peer. Without a peer the third list stays empty and
    // must not reach median().
    QList<QList<double>> samples(3);
    QList<const TSample*> contenders{&row.vellmark, &row.floor};
    if (row.peer)
        contenders << &row.peer;
    // A row's own number of rounds wins. A single round gets no warm-up, so its one sample is the
    // very first run.
    const int rounds = row.rounds > 0 ? row.rounds : FOptions.rounds();
    // One untimed round first: whoever ran first would pay for loading
    // fonts, styles and plugins for all.
    if (rounds > 1)
        for (const TSample* contender : std::as_const(contenders))
            (*contender)();
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with another contender, so none always runs first.
        for (qsizetype i = 0; i < contenders.size(); ++i) {
            // With three contenders, round 0 runs 0, 1, 2 and round 1 runs 1, 2, 0. The sample is
            // filed under the contender, not under its turn.
            const qsizetype which = (i + round) % contenders.size();
            samples[which] << (*contenders.at(which))();
        }
    }
    TBenchResult result;
    result.vellmark = median(samples.at(0));
    result.floor = median(samples.at(1));
    if (row.peer)
        result.peer = median(samples.at(2));

    QString target = QStringLiteral("keep");
    bool met = true;
    // A row without a target prints "keep" and always passes. With target 2 and a floor of 3 ms,
    // up to and including 6 ms passes.
    if (row.target > 0) {
        target = QStringLiteral("≤ %1×").arg(row.target);
        met = result.vellmark <= row.target * result.floor;
    }
    out() << "| " << row.operation << " | " << QLocale(QLocale::English).toString(row.n) << " | "
          << amount(result.vellmark, row.bytes) << " | " << amount(result.floor, row.bytes) << " | "
          << (result.peer ? amount(*result.peer, row.bytes) : QStringLiteral("–")) << " | "
          << ratio(result.vellmark, result.floor) << " | "
          << (result.peer ? ratio(result.vellmark, *result.peer) : QStringLiteral("–")) << " | " << target << " | "
          << (met ? "ok" : "MISSED") << " |\n";
    out().flush();
    return result;
}

void TBenchTable::printGrowth(const QString& operation, int from, const TBenchResult& small, int to,
                              const TBenchResult& large)
{
    const QLocale english(QLocale::English);
    // Only Vellmark's growth is judged; floor and peer are printed for comparison. From 1 ms to
    // 11.5 ms passes, to 13 ms is MISSED.
    const double growth = large.vellmark / small.vellmark;
    out() << "| " << operation << ", growth " << english.toString(from) << " → " << english.toString(to) << " | | ×"
          << QString::number(growth, 'f', 1) << " | ×" << QString::number(large.floor / small.floor, 'f', 1)
          << " | "
          << (small.peer && large.peer ? QStringLiteral("×%1").arg(*large.peer / *small.peer, 0, 'f', 1)
                                       : QStringLiteral("–"))
          << " | | | ≤ ×12 | " << (growth <= MaxGrowth ? "ok" : "MISSED") << " |\n";
    out().flush();
}
