// Composing the default connection string from the connection settings.
#include "host/Session.h"
#include "host/TConnectionSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

class tst_Session : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void composedFromSettings_data();
    void composedFromSettings();
    void missingFileIsNoError();

private:
    static QString iniPath();
    static void writeIni(const QByteArray& text);
};

QString tst_Session::iniPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI"));
}

void tst_Session::writeIni(const QByteArray& text)
{
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void tst_Session::cleanup()
{
    QFile::remove(iniPath());
    qunsetenv(TConnectionSettings::PasswordVariable);
}

void tst_Session::composedFromSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all four")
        << QByteArray("[Connection]\nServer=\"10.0.0.5,1433\"\nCatalog=ErpDesign\nUserID=designer\n") << QByteArray("pw")
        << "Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=designer;Initial Catalog=ErpDesign;"
           "Data Source=10.0.0.5,1433";
    QTest::newRow("a password in the file is not read")
        << QByteArray("[Connection]\nPassword=fromfile\nServer=s\n") << QByteArray()
        << "Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=;Initial Catalog=;Data Source=s";
    QTest::newRow("values inserted as they are")
        << QByteArray("[Connection]\nServer=\"a;b\"\nCatalog=\" x \"\nUserID=u\n") << QByteArray("p;w")
        << "Provider=SQLOLEDB.1;Password=p;w;Persist Security Info=True;User ID=u;Initial Catalog= x ;Data Source=a;b";
}

void tst_Session::composedFromSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, password);
    QFETCH(QString, expected);
    writeIni(ini);
    if (!password.isEmpty())
        qputenv(TConnectionSettings::PasswordVariable, password);
    InitConnectionString();
    QCOMPARE(gConnectionString, expected);
    QCOMPARE(gIniFileName, iniPath());
}

void tst_Session::missingFileIsNoError()
{
    InitConnectionString();
    QCOMPARE(gConnectionString,
             QStringLiteral("Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=;Initial Catalog=;Data Source="));
    QVERIFY2(!QFile::exists(iniPath()), "the settings file is never created");
}

QTEST_GUILESS_MAIN(tst_Session)
#include "tst_session.moc"
