// Parsing OLE DB style connection strings and opening stores from them.
#include "store/TConnectionString.h"
#include "store/TStoreConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// Checks connection strings in two stages: as text, through TConnectionString's parse, pair, value
// and backend, and in use, through TStoreConnection::open. The opening call returns an empty text
// on success and a message on failure. A successful open registers a Qt connection under the given
// name, which stays until remove is called; several failure tests check that no such name is left
// behind. The opening tests use different names and their own files or ports, so they do not
// depend on the order they run in.
class tst_ConnectionStrings : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void pairRoundTrip_data();
    void pairRoundTrip();
    void longQuotedValue();
    void backend_data();
    void backend();
    void sqliteRelativePathIsBesideTheHost();
    void sqliteMissingFileFails();
    void sqliteOpenLeavesTheFileAsItIs();
    void sqliteNonStoreFileIsRefused_data();
    void sqliteNonStoreFileIsRefused();
    void sqlServerClosedPortFailsWithoutPassword();
    void sqlServerSilentServerTimesOut();
};

void tst_ConnectionStrings::values_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Provider=SQLite;Data Source=a.db" << "Data Source" << "a.db";
    QTest::newRow("key case") << "provider=x;DATA SOURCE=b.db" << "data source" << "b.db";
    // Blanks are dropped around the key as well as around an unquoted value.
    QTest::newRow("blanks around") << " User ID = sa ; Password=x" << "User ID" << "sa";
    QTest::newRow("quoted with ;") << "Password=\"a;b\";User ID=u" << "Password" << "a;b";
    // Inside a quoted value, two quotes of the same kind stand for one.
    QTest::newRow("single quoted, doubled") << "Password='it''s';x=1" << "Password" << "it's";
    QTest::newRow("empty value") << "Password=;User ID=u" << "Password" << "";
    // An absent key reads the same as an empty value, so value() alone cannot tell the two apart.
    QTest::newRow("missing key") << "User ID=u" << "Password" << "";
    // Only the first equals sign separates key from value.
    QTest::newRow("equals in value") << "Password=a=b" << "Password" << "a=b";
    QTest::newRow("blanks after the closing quote") << "Password=\"a;b\"  ;x=1" << "Password" << "a;b";
    // A quoted value may be followed only by blanks. Here a letter follows, so the whole text up
    // to the semicolon is taken as it stands, quotes included.
    QTest::newRow("text after the closing quote") << "Password=\"a\"b;x=1" << "Password" << "\"a\"b";
    QTest::newRow("quote inside an unquoted value") << "Password=a'b;x=1" << "Password" << "a'b";
    // An opening quote without a partner still shields the semicolon: the value runs to the end of
    // the text and keeps its quote.
    QTest::newRow("never closed") << "x=1;Password=\"a;b" << "Password" << "\"a;b";
    QTest::newRow("pair without =") << "junk;Password=p" << "Password" << "p";
    // Keys are compared without regard to case, so both pairs set the same key.
    QTest::newRow("later key wins") << "Password=a;password=b" << "Password" << "b";
    QTest::newRow("braces are plain text") << "Password={a};x=1" << "Password" << "{a}";
}

void tst_ConnectionStrings::pairRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    // Each value holds something the syntax gives a meaning to, or something trimming would lose.
    // Outer blanks, for example, survive only if pair() quotes them.
    for (const char* value : {"plain", "a;b", "a=b", "x;Provider=SQLite", "\"quoted\"", "it's", "both ' and \"",
                              "'", "\"", "{braced}", "}{", " lead", "trail ", "   ", "", "密码;中文", "a\\b,1433"})
        QTest::newRow(value) << QString::fromUtf8(value);
}

void tst_ConnectionStrings::pairRoundTrip()
{
    QFETCH(QString, value);
    // The value is placed between other pairs on purpose. If "x;Provider=SQLite" escaped its
    // quotes, the later Provider would win and the backend check below would fail.
    const QString text = QStringLiteral("Provider=SQLOLEDB.1;") + TConnectionString::pair(QStringLiteral("Password"), value)
                         + u';' + TConnectionString::pair(QStringLiteral("User ID"), value) + QStringLiteral(";Data Source=h");
    const TConnectionString parsed = TConnectionString::parse(text);
    QCOMPARE(parsed.value(QStringLiteral("Password")), value);
    QCOMPARE(parsed.value(QStringLiteral("User ID")), value);
    QCOMPARE(parsed.value(QStringLiteral("Data Source")), QStringLiteral("h"));
    QCOMPARE(parsed.backend(), TBackend::SqlServer);
}

void tst_ConnectionStrings::longQuotedValue()
{
    // What runs of quote characters mean; how the time to read them grows
    // with their length is measured by bench_connection_string.
    const QString value(2000, u'"');
    // Each of the 2000 quotes has to be protected by pair() and reduced to one again by parse().
    const TConnectionString parsed = TConnectionString::parse(TConnectionString::pair(QStringLiteral("Password"), value));
    QCOMPARE(parsed.value(QStringLiteral("Password")), value);
    // The first quote opens, each following pair stands for one, the last closes.
    const TConnectionString raw = TConnectionString::parse(QStringLiteral("Password=") + QString(4000, u'"'));
    // 4000 quotes less the outer two leave 3998, which is 1999 pairs.
    QCOMPARE(raw.value(QStringLiteral("Password")), QString(1999, u'"'));
    // Quotes inside an unquoted value are plain characters.
    const TConnectionString plain =
        TConnectionString::parse(QStringLiteral("Password=a") + QString(4000, u'"') + QStringLiteral(";User ID=u"));
    // The letter a plus 4000 quotes. As the value does not begin with a quote, the semicolon after
    // it still ends it and User ID is found.
    QCOMPARE(plain.value(QStringLiteral("Password")).size(), 4001);
    QCOMPARE(plain.value(QStringLiteral("User ID")), QStringLiteral("u"));
}

void tst_ConnectionStrings::values()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(TConnectionString::parse(text).value(key), value);
}

void tst_ConnectionStrings::backend_data()
{
    QTest::addColumn<QString>("text");
    // Carried as int, so a failing row prints both numbers.
    QTest::addColumn<int>("backend");
    QTest::newRow("SQLOLEDB.1") << "Provider=SQLOLEDB.1;Data Source=h" << int(TBackend::SqlServer);
    QTest::newRow("SQLOLEDB") << "Provider=sqloledb" << int(TBackend::SqlServer);
    QTest::newRow("MSOLEDBSQL") << "Provider=MSOLEDBSQL" << int(TBackend::SqlServer);
    QTest::newRow("SQLNCLI11") << "Provider=SQLNCLI11" << int(TBackend::SqlServer);
    QTest::newRow("SQLite") << "Provider=SQLite;Data Source=x" << int(TBackend::Sqlite);
    QTest::newRow("PostgreSQL") << "Provider=PostgreSQL" << int(TBackend::PostgreSql);
    // The provider decides, not the driver: PostgreSQL in the Driver key does not make this
    // PostgreSql.
    QTest::newRow("ODBC") << "Provider=ODBC;Driver=PostgreSQL Unicode" << int(TBackend::Odbc);
    // Here the version suffix matters: MSDASQL.1 is Unknown while the bare name is Odbc, whereas
    // SQLOLEDB gives SqlServer with or without its suffix.
    QTest::newRow("MSDASQL") << "Provider=MSDASQL.1" << int(TBackend::Unknown);
    QTest::newRow("MSDASQL without version") << "Provider=msdasql" << int(TBackend::Odbc);
    QTest::newRow("other") << "Provider=Jet" << int(TBackend::Unknown);
    QTest::newRow("none") << "Data Source=x" << int(TBackend::Unknown);
}

void tst_ConnectionStrings::backend()
{
    QFETCH(QString, text);
    QFETCH(int, backend);
    QCOMPARE(int(TConnectionString::parse(text).backend()), backend);
}

void tst_ConnectionStrings::sqliteRelativePathIsBesideTheHost()
{
    const QString name = QStringLiteral("relative.sqlite");
    // The file is made next to the test program, and open() below receives only the bare name. It
    // can succeed only by resolving the name against that directory, whatever the current
    // directory is.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    // A run that stopped early may have left the file, and then "create table" would fail.
    QFile::remove(path);
    {
        // The handle lives in its own block because Qt wants every copy gone before
        // removeDatabase; otherwise it warns that the connection is still in use.
        QSqlDatabase make = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        make.setDatabaseName(path);
        QVERIFY(make.open());
        QVERIFY(QSqlQuery(make).exec(QStringLiteral("create table t (x int)")));
        make.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    const QString problem = TStoreConnection::open(QStringLiteral("rel"), QStringLiteral("Provider=SQLite;Data Source=") + name);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Passing false only looks the connection up and does not try to open it.
    QCOMPARE(QSqlDatabase::database(QStringLiteral("rel"), false).databaseName(), path);
    // The connection goes before the file, since some platforms refuse to delete a file that is
    // still open.
    TStoreConnection::remove(QStringLiteral("rel"));
    QFile::remove(path);
}

void tst_ConnectionStrings::sqliteMissingFileFails()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nothing.sqlite"));
    QVERIFY(!TStoreConnection::open(QStringLiteral("missing"), QStringLiteral("Provider=SQLite;Data Source=") + missing).isEmpty());
    // SQLite by default creates a file that is absent, so an error alone would not prove that the
    // disk was left as it was.
    QVERIFY2(!QFile::exists(missing), "opening must not create an empty store");
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("missing")));
}

void tst_ConnectionStrings::sqliteOpenLeavesTheFileAsItIs()
{
    // The journal mode is the store's: opening and reading write nothing.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("create"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The table forces SQLite to write its header; until something is stored the file stays
        // empty, and an empty file is refused as a store.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("create table t (x int)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("create"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QVERIFY(TStoreConnection::open(QStringLiteral("keep"), QStringLiteral("Provider=SQLite;Data Source=") + path).isEmpty());
    {
        // The query and its handle must be destroyed before the connection is removed below.
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("keep")));
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")));
        QVERIFY(query.next());
        // "delete" is SQLite's default journal mode. A switch to WAL is recorded in the file's
        // header, so it would also show in the byte comparison.
        QCOMPARE(query.value(0).toString(), QStringLiteral("delete"));
        QVERIFY(query.exec(QStringLiteral("select count(*) from t")));
    }
    TStoreConnection::remove(QStringLiteral("keep"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
}

void tst_ConnectionStrings::sqliteNonStoreFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    // SQLite itself accepts an empty file as an empty database, so this refusal has to come from
    // open().
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text file") << QByteArray("Provider=SQLite;Data Source=x\n");
    // These are the first 13 bytes of SQLite's 16-byte header, so matching only the start of it is
    // not enough.
    QTest::newRow("header cut short") << QByteArray("SQLite format");
}

void tst_ConnectionStrings::sqliteNonStoreFileIsRefused()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const QString problem = TStoreConnection::open(QStringLiteral("notastore"), QStringLiteral("Provider=SQLite;Data Source=") + path);
    // Tied to the opening words of the message; rewording it in the code breaks this test.
    QVERIFY(problem.startsWith(QStringLiteral("不是设计库")));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("notastore")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void tst_ConnectionStrings::sqlServerClosedPortFailsWithoutPassword()
{
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    // The port has to be read while the server listens, because it is 0 after close(). listen()
    // was given no port, so the system picked a free one.
    const quint16 port = probe.serverPort();
    probe.close(); // nothing listens there any more

    const QString secret = QStringLiteral("S3cret-pw");
    const QString problem = TStoreConnection::open(
        QStringLiteral("closed"),
        QStringLiteral("Provider=SQLOLEDB.1;Password=%1;User ID=sa;Initial Catalog=store;Data Source=127.0.0.1,%2")
            .arg(secret)
            .arg(port));
    QVERIFY(!problem.isEmpty());
    // A driver's error text can repeat the connection details, so the message is searched for the
    // password.
    QVERIFY(!problem.contains(secret));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("closed")));
}

void tst_ConnectionStrings::sqlServerSilentServerTimesOut()
{
    // Accepts the connection (the kernel does it for a listening socket) and never answers.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    TStoreConnection::TOptions options;
    // With no reply coming, the login has to be given up by the client; a short limit keeps the
    // test from waiting long.
    options.loginTimeoutSeconds = 2;
    const QString problem = TStoreConnection::open(
        QStringLiteral("silent"),
        QStringLiteral("Provider=SQLOLEDB.1;Password=x;User ID=sa;Initial Catalog=store;Data Source=127.0.0.1,%1")
            .arg(silent.serverPort()),
        options);
    QVERIFY(!problem.isEmpty());
}

// The tests need an application object, for applicationDirPath() and for loading the SQL drivers,
// but no windows.
QTEST_GUILESS_MAIN(tst_ConnectionStrings)
#include "tst_connection_strings.moc"
