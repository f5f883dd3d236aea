// Parsing connection strings whose values are long runs of quotes.
#include "store/TConnectionString.h"

#include <QTest>

class bench_ConnectionString : public QObject
{
    Q_OBJECT

private slots:
    void parseQuotes_data();
    void parseQuotes();
};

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
    const QString text =
        QStringLiteral("Provider=SQLOLEDB.1;Password=") + start + QString(quotes, u'"') + QStringLiteral(";User ID=u");
    QBENCHMARK {
        QVERIFY(TConnectionString::parse(text).contains(QStringLiteral("Password")));
    }
}

QTEST_APPLESS_MAIN(bench_ConnectionString)
#include "bench_connection_string.moc"
