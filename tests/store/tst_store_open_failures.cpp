// A store that cannot be opened tells the user why in words of its own (the
// server out of reach, the sign-in refused, the database, the file or the
// driver missing), and the store's log gets the driver's own account with
// the password blanked, tried against a real server directly and through ODBC.
#include "TTestStore.h"

#include "store/TConnectionString.h"
#include "store/TStoreConnection.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

namespace {

const QString WrongPassword = QStringLiteral("Wr0ng-secret-42");

const QString Unreachable = QStringLiteral("无法连接到设计库服务器：服务器没有运行、主机名或端口有误，或网络不通");
const QString SignInRefused = QStringLiteral("设计库服务器拒绝登录：用户名或密码错误");

// What the store's log received while it lives.
class TStoreLogCapture
{
public:
    TStoreLogCapture()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("vellmark.store.info=true"));
        FLines.clear();
        FPrevious = qInstallMessageHandler(&TStoreLogCapture::handle);
    }
    ~TStoreLogCapture()
    {
        qInstallMessageHandler(FPrevious);
        QLoggingCategory::setFilterRules(QString());
    }
    Q_DISABLE_COPY_MOVE(TStoreLogCapture)

    QString text() const { return FLines.join(u'\n'); }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && QByteArrayView(context.category) == "vellmark.store")
            FLines << message;
    }

    static inline QStringList FLines;
    QtMessageHandler FPrevious = nullptr;
};

// A loopback port nothing listens on.
quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 0;
    return server.serverPort();
}

} // namespace

class tst_StoreOpenFailures : public QObject
{
    Q_OBJECT

private slots:
    void onServers_data();
    void onServers();
    void withoutServer_data();
    void withoutServer();
};

void tst_StoreOpenFailures::onServers_data()
{
    QTest::addColumn<TTestBackend>("backend");
    QTest::addColumn<QString>("key");    // what the failing string changes ...
    // ... to this; "closed port": a port no one listens on, "silent port": one that never answers
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason"); // what the user reads
    QTest::addColumn<QString>("driverWords"); // what the driver's text in the log says

    for (const TTestBackend backend : {TTestBackend::PostgreSql, TTestBackend::Odbc}) {
        const QByteArray name = TTestStore::name(backend);
        QTest::newRow(name + ", closed port") << backend << "Data Source" << "closed port" << Unreachable
                                              << "refused";
        QTest::newRow(name + ", no answer") << backend << "Data Source" << "silent port" << Unreachable
                                            << "timeout|timed out";
        QTest::newRow(name + ", unknown host") << backend << "Data Source" << "vellmark-no-such-host.invalid"
                                               << Unreachable << "host name|name or service|resolution";
        QTest::newRow(name + ", wrong password") << backend << "Password" << WrongPassword << SignInRefused
                                                 << "password authentication failed";
        QTest::newRow(name + ", unknown user") << backend << "User ID" << "vellmark_nobody" << SignInRefused
                                               << "vellmark_nobody";
        QTest::newRow(name + ", missing database")
            << backend << "Initial Catalog" << "vellmark_no_such_db"
            << QStringLiteral("设计库服务器上没有数据库 vellmark_no_such_db") << "does not exist";
    }
}

void tst_StoreOpenFailures::onServers()
{
    QFETCH(TTestBackend, backend);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    QFETCH(QString, driverWords);
    VELLMARK_TEST_STORE(store, backend);

    QTcpServer silent;
    if (value == u"closed port")
        value = QStringLiteral("127.0.0.1,%1").arg(closedPort());
    if (value == u"silent port") {
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        value = QStringLiteral("127.0.0.1,%1").arg(silent.serverPort());
    }
    // The working string with one part changed: a later pair takes the place of an earlier one.
    const QString failing = store.connectionString() + u';' + TConnectionString::pair(key, value);

    TStoreLogCapture log;
    QCOMPARE(TStoreConnection::open(QStringLiteral("failing"), failing), reason);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("failing")));
    const QString logged = log.text();
    QVERIFY2(logged.contains(QRegularExpression(driverWords, QRegularExpression::CaseInsensitiveOption)),
             qPrintable(logged));
    QVERIFY2(!logged.contains(WrongPassword), qPrintable(logged));
}

void tst_StoreOpenFailures::withoutServer_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("reason");
    QTest::newRow("SQLite file missing") << "Provider=SQLite;Data Source=/nonexistent/store.sqlite"
                                         << QStringLiteral("设计库文件不存在：/nonexistent/store.sqlite");
    QTest::newRow("ODBC driver missing")
        << "Provider=ODBC;Driver=Vellmark No Such Driver;Data Source=127.0.0.1,5432;Initial Catalog=d;User ID=u"
        << QStringLiteral("没有安装连接设计库所需的驱动程序 Vellmark No Such Driver");
    QTest::newRow("no provider") << "Data Source=x"
                                 << QStringLiteral("连接字符串没有指明已知的设计库类型（Provider=）");
    QTest::newRow("no file named") << "Provider=SQLite"
                                   << QStringLiteral("连接字符串没有指明设计库文件（Data Source=）");
}

void tst_StoreOpenFailures::withoutServer()
{
    QFETCH(QString, connection);
    QFETCH(QString, reason);
    TStoreLogCapture log;
    QCOMPARE(TStoreConnection::open(QStringLiteral("failing"), connection), reason);
    QVERIFY2(log.text().contains(reason), qPrintable(log.text()));
}

QTEST_GUILESS_MAIN(tst_StoreOpenFailures)
#include "tst_store_open_failures.moc"
