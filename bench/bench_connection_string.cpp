// Parsing connection strings whose values are long runs of quotes, as a
// hostile or broken host could pass them: the time of each length, and that
// ten times the quotes take about ten times as long (caches make it somewhat
// more), far from the hundred times of a parser that looks back over the
// value at every quote.
#include "store/TConnectionString.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <limits>

class bench_ConnectionString : public QObject
{
    Q_OBJECT

private slots:
    void parseQuotes_data();
    void parseQuotes();
    void growthIsLinear_data();
    void growthIsLinear();

private:
    static QString quotes(const QString& start, int count);
    static qint64 fastestParse(const QString& text);
};

QString bench_ConnectionString::quotes(const QString& start, int count)
{
    return QStringLiteral("Provider=SQLOLEDB.1;Password=") + start + QString(count, u'"') + QStringLiteral(";User ID=u");
}

// The fastest of a few parses, in nanoseconds: the least disturbed by the machine.
qint64 bench_ConnectionString::fastestParse(const QString& text)
{
    qint64 fastest = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        const bool parsed = TConnectionString::parse(text).contains(QStringLiteral("Password"));
        fastest = std::min(fastest, timer.nsecsElapsed());
        if (!parsed)
            return -1;
    }
    return fastest;
}

void bench_ConnectionString::parseQuotes_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("quotes");
    // Quotes that open a quoted value, and quotes inside an unquoted one.
    for (const char* start : {"", "a"})
        for (int quotes : {4000, 40000, 400000})
            QTest::addRow("'%s' + %d quotes", start, quotes) << QString::fromLatin1(start) << quotes;
}

void bench_ConnectionString::parseQuotes()
{
    QFETCH(QString, start);
    QFETCH(int, quotes);
    const QString text = this->quotes(start, quotes);
    QBENCHMARK {
        QVERIFY(TConnectionString::parse(text).contains(QStringLiteral("Password")));
    }
}

void bench_ConnectionString::growthIsLinear_data()
{
    QTest::addColumn<QString>("start");
    QTest::newRow("quoted value") << QString();
    QTest::newRow("unquoted value") << QStringLiteral("a");
}

void bench_ConnectionString::growthIsLinear()
{
    QFETCH(QString, start);
    const qint64 small = fastestParse(quotes(start, 40000));
    const qint64 large = fastestParse(quotes(start, 400000));
    QVERIFY(small > 0 && large > 0);
    const double growth = double(large) / double(small);
    qInfo("40,000 -> 400,000 quotes: x%.1f", growth);
    QVERIFY2(growth <= 30, qPrintable(QStringLiteral("x%1").arg(growth, 0, 'f', 1)));
}

QTEST_APPLESS_MAIN(bench_ConnectionString)
#include "bench_connection_string.moc"
