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
    QTest::addColumn<int>("quotes");
    for (int quotes : {4000, 40000, 400000})
        QTest::addRow("%d", quotes) << quotes;
}

void bench_ConnectionString::parseQuotes()
{
    QFETCH(int, quotes);
    const QString text = QStringLiteral("Provider=SQLOLEDB.1;Password=") + QString(quotes, u'"') + QStringLiteral(";User ID=u");
    QBENCHMARK {
        QVERIFY(TConnectionString::parse(text).contains(QStringLiteral("Password")));
    }
}

QTEST_APPLESS_MAIN(bench_ConnectionString)
#include "bench_connection_string.moc"
