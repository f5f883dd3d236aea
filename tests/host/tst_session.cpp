// The settings file as installations write it, the connection string composed
// from it, and the password variable.
#include "session/Session.h"
#include "store/TConnectionSettings.h"
#include "store/TConnectionString.h"
#include "store/TSettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// A settings file as a Chinese Windows editor leaves it: CRLF, a comment and
// values in Chinese.
const QString WindowsText = QStringLiteral("; 设计库连接\r\n[Connection]\r\nServer=10.0.0.5,1433\r\nCatalog=设计库\r\n"
                                           "UserID=张三\r\n");

// The mark is passed in separately because QStringEncoder writes none by default. An empty one
// gives the text without any mark.
QByteArray encoded(QStringConverter::Encoding encoding, const QByteArray& byteOrderMark)
{
    QStringEncoder encoder(encoding);
    return byteOrderMark + QByteArray(encoder.encode(WindowsText));
}

} // namespace

class tst_Session : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void settingsFile_data();
    void settingsFile();
    void missingFileIsNoError();
    void fileThatIsRefused_data();
    void fileThatIsRefused();
    void composedFromSettings_data();
    void composedFromSettings();
    void passwordVariable_data();
    void passwordVariable();

private:
    // One directory serves all the tests and is deleted with this object. settingsFile() rewrites
    // the same path in each row, while the refused files get a subdirectory of their own.
    QTemporaryDir FDir;
};

void tst_Session::cleanup()
{
    // The environment belongs to the whole process. A password left by one row would turn up in
    // the next, and in the tests that expect an empty one.
    qunsetenv(TConnectionSettings::PasswordVariable);
}

void tst_Session::settingsFile_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("odbcDriver");
    // Written the way administrators write them: unquoted, as the README shows.
    QTest::newRow("host,port unquoted")
        << QByteArray("[Connection]\nServer=10.0.0.5,1433\nCatalog=ErpDesign\nUserID=designer\n")
        << "10.0.0.5,1433" << "ErpDesign" << "designer" << "FreeTDS";
    // The C++ literal holds a single backslash. A reader that treats it as the start of an escape,
    // as QSettings does in INI files, would spoil the instance name.
    QTest::newRow("named instance keeps its backslash")
        << QByteArray("[Connection]\nServer=DBHOST\\SQLEXPRESS\n") << "DBHOST\\SQLEXPRESS" << "" << "" << "FreeTDS";
    // Only a ; or # at the start of a line makes a comment, so "Erp;Design" and "a#b" come through
    // whole.
    QTest::newRow("; inside a value is no comment")
        << QByteArray("[Connection]\nCatalog=Erp;Design\nUserID=a#b\n") << "" << "Erp;Design" << "a#b" << "FreeTDS";
    QTest::newRow("comment lines")
        << QByteArray("; written by setup\n# and edited\n[Connection]\n;Server=old\n#Catalog=old\nServer=new\n")
        << "new" << "" << "" << "FreeTDS";
    // Section and key names match in any case, but the values keep theirs. This is also the row
    // that replaces the default driver, FreeTDS, which the other rows expect because they name
    // none.
    QTest::newRow("names without regard to case")
        << QByteArray("[CONNECTION]\nserver=s1\nCATALOG=c1\nuserid=u1\nODBCDRIVER=ODBC Driver 18 for SQL Server\n")
        << "s1" << "c1" << "u1" << "ODBC Driver 18 for SQL Server";
    // A mark left in place would stand before the "[", and the section would not be recognised. A
    // carriage return left in place would become the last character of each value.
    QTest::newRow("CRLF and a UTF-8 BOM")
        << QByteArray("\xEF\xBB\xBF[Connection]\r\nServer=10.0.0.5,1433\r\nCatalog=设计库\r\n")
        << "10.0.0.5,1433" << "设计库" << "" << "FreeTDS";
    QTest::newRow("blanks around key and value")
        << QByteArray("[ Connection ]\n  Server  =  10.0.0.5 , 1433  \n") << "10.0.0.5 , 1433" << "" << "" << "FreeTDS";
    // Just the outermost pair goes, so ""Erp"" becomes "Erp" with its quotes, and single quotes
    // are ordinary characters.
    QTest::newRow("one pair of double quotes dropped")
        << QByteArray("[Connection]\nServer=\"10.0.0.5,1433\"\nCatalog=\"\"Erp\"\"\nUserID='u'\n")
        << "10.0.0.5,1433" << "\"Erp\"" << "'u'" << "FreeTDS";
    // The line splits at its first =, giving the key Catalog and the value a=b\n, in which \n is a
    // backslash and an n, not a line break.
    QTest::newRow("raw text after the first =")
        << QByteArray("[Connection]\nCatalog=a=b\\n\n") << "" << "a=b\\n" << "" << "FreeTDS";
    // "right" stands because the first Server in the section wins over "later". The Catalog under
    // [Next] belongs to another section, so the expected catalog is empty.
    QTest::newRow("other sections and the first of repeated keys")
        << QByteArray("[Other]\nServer=wrong\n[Connection]\nServer=right\nServer=later\n[Next]\nCatalog=wrong\n")
        << "right" << "" << "" << "FreeTDS";
    // Saved by Windows tools: Notepad's "Unicode" and "Unicode big endian", and
    // the ANSI code page of Chinese Windows (GBK; its bytes are not UTF-8).
    QTest::newRow("UTF-16 LE with a byte-order mark")
        << encoded(QStringConverter::Utf16LE, "\xFF\xFE") << "10.0.0.5,1433" << "设计库" << "张三" << "FreeTDS";
    // The same text with the two bytes of each unit swapped, so a reader that takes all UTF-16 as
    // little endian passes the row before and fails here.
    QTest::newRow("UTF-16 BE with a byte-order mark")
        << encoded(QStringConverter::Utf16BE, "\xFE\xFF") << "10.0.0.5,1433" << "设计库" << "张三" << "FreeTDS";
    QTest::newRow("UTF-8 without a byte-order mark")
        << encoded(QStringConverter::Utf8, {}) << "10.0.0.5,1433" << "设计库" << "张三" << "FreeTDS";
    // With no mark to go by, the bytes themselves decide. C9 opens a two-byte UTF-8 sequence, but
    // E8 cannot continue one, so the text is not UTF-8 and has to be read as GBK.
    QTest::newRow("GBK")
        << QByteArray("; \xC9\xE8\xBC\xC6\xBF\xE2\xC1\xAC\xBD\xD3\r\n[Connection]\r\nServer=10.0.0.5,1433\r\n"
                      "Catalog=\xC9\xE8\xBC\xC6\xBF\xE2\r\nUserID=\xD5\xC5\xC8\xFD\r\n")
        << "10.0.0.5,1433" << "设计库" << "张三" << "FreeTDS";
    // The key is passed over without disturbing the Server line after it. That password stays
    // empty is checked for every row in settingsFile().
    QTest::newRow("a password in the file is not read")
        << QByteArray("[Connection]\nPassword=fromfile\nServer=s\n") << "s" << "" << "" << "FreeTDS";
}

void tst_Session::settingsFile()
{
    QFETCH(QByteArray, ini);
    const QString path = FDir.filePath(QStringLiteral("FormDesign.INI"));
    {
        // WriteOnly truncates, so nothing of the previous row remains, and the block closes the
        // file so that its bytes are on disk before load() reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    const TConnectionSettings settings = TConnectionSettings::load(path);
    QTEST(settings.server, "server");
    QTEST(settings.catalog, "catalog");
    QTEST(settings.userId, "userId");
    QTEST(settings.odbcDriver, "odbcDriver");
    QVERIFY(settings.password.isEmpty());
}

void tst_Session::missingFileIsNoError()
{
    // The directory does not exist either, so load() can neither find the file nor create it
    // without first making the directory.
    const QString path = FDir.filePath(QStringLiteral("missing/FormDesign.INI"));
    const TConnectionSettings settings = TConnectionSettings::load(path);
    QVERIFY(settings.server.isEmpty());
    QCOMPARE(settings.odbcDriver, QStringLiteral("FreeTDS"));
    // All the keys appear even when their values are empty, and in this fixed order.
    QCOMPARE(ComposeConnectionString(settings),
             QStringLiteral("Provider=SQLOLEDB.1;Password=;Persist Security Info=True;User ID=;Initial Catalog=;Data Source="));
    QVERIFY2(!QFile::exists(path), "the settings file is never created");
    QCOMPARE(IniFileName(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FormDesign.INI")));
}

void tst_Session::fileThatIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("warning");
    // Each would block every call, or be read without end, if it were opened as a file.
    QTest::newRow("FIFO") << "fifo" << "is not a regular file";
    // The check has to look at what the link points to: /dev/zero is a character device that
    // delivers zero bytes without end.
    QTest::newRow("symbolic link to /dev/zero") << "zero" << "is not a regular file";
    QTest::newRow("larger than any settings file") << "large" << "is larger than";
}

void tst_Session::fileThatIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, warning);
    const QString path = FDir.filePath(QStringLiteral("refused/FormDesign.INI"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The rows share one path, and mkfifo() and link() both fail if something is already there.
    // For a link, remove() takes away the link and not its target.
    QFile::remove(path);
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Connection]\nServer=10.0.0.5,1433\n");
        // resize() pads the file to one byte over the limit. The valid section at its start
        // matters: without the size check the server would be read, and the isEmpty() check below
        // would fail.
        QVERIFY(file.resize(TSettingsFile::MaxFileSize + 1));
    }
    // Has to come before load(). The test also fails if the expected warning does not arrive, so
    // this checks the message as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    const TConnectionSettings settings = TConnectionSettings::load(path);
    QVERIFY(settings.server.isEmpty());
    QCOMPARE(settings.odbcDriver, QStringLiteral("FreeTDS"));
}

void tst_Session::composedFromSettings_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "10.0.0.5,1433" << "ErpDesign" << "designer" << "pw";
    // Written without quoting, this password would end at "p" and bring in a second Data Source.
    // The row holds only if parsing gives back the server "s" and the whole password.
    QTest::newRow("; in the password") << "s" << "c" << "u" << "p;w;Data Source=evil";
    QTest::newRow("= and quotes") << "s" << "c" << "o'brien" << "a=\"b\"";
    // With both kinds of quote in the value, neither can simply be put around it; the one chosen
    // has to be escaped inside.
    QTest::newRow("both quotes") << "s" << "c" << "u" << "it's \"x\"";
    QTest::newRow("braces") << "s" << "{c}" << "u" << "{pw}}";
    // Blanks are part of these values, so they must survive a parser that trims: the password is
    // two blanks, not an empty one.
    QTest::newRow("blanks around") << "DBHOST\\SQLEXPRESS" << " x " << "u" << "  ";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void tst_Session::composedFromSettings()
{
    TConnectionSettings settings;
    QFETCH(QString, server);
    QFETCH(QString, catalog);
    QFETCH(QString, userId);
    QFETCH(QString, password);
    settings.server = server;
    settings.catalog = catalog;
    settings.userId = userId;
    settings.password = password;
    const QString composed = ComposeConnectionString(settings);
    QVERIFY(composed.startsWith(QStringLiteral("Provider=SQLOLEDB.1;Password=")));
    // The values are checked by parsing the string again and not by its text, so how they are
    // quoted is left open as long as both sides agree.
    const TConnectionString parsed = TConnectionString::parse(composed);
    QCOMPARE(parsed.value(QStringLiteral("Data Source")), server);
    QCOMPARE(parsed.value(QStringLiteral("Initial Catalog")), catalog);
    QCOMPARE(parsed.value(QStringLiteral("User ID")), userId);
    QCOMPARE(parsed.value(QStringLiteral("Password")), password);
    QCOMPARE(parsed.backend(), TBackend::SqlServer);
}

void tst_Session::passwordVariable_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("password");
    const QString pg = QStringLiteral("Provider=PostgreSQL;Data Source=db,5432;Initial Catalog=d;User ID=u");
    // The variable's value carries ; = and both quotes, so it must be quoted when it is added to
    // the host's string.
    QTest::newRow("server string without one") << pg << "s;e=c\"r'et" << "s;e=c\"r'et";
    QTest::newRow("trailing ;") << pg + u';' << "pw" << "pw";
    QTest::newRow("ODBC string") << "Provider=ODBC;Driver=PostgreSQL Unicode;Data Source=db" << "pw" << "pw";
    QTest::newRow("the string's own wins") << pg + QStringLiteral(";Password=own") << "pw" << "own";
    // What counts is that the key is there, not that it has a value: "Password=" keeps the
    // variable out and the result is empty.
    QTest::newRow("an empty one of its own too") << pg + QStringLiteral(";Password=") << "pw" << "";
    QTest::newRow("no variable") << pg << "" << "";
    // A host string of blanks counts as none given, so the string is composed from the settings,
    // which here hold nothing but defaults and the password.
    QTest::newRow("composed from the settings") << "  " << "pw" << "pw";
}

void tst_Session::passwordVariable()
{
    QFETCH(QString, host);
    QFETCH(QString, variable);
    // Has to be set before load() and SessionConnectionString() run. With an empty column the
    // variable stays unset, since cleanup() removed the one of the row before.
    if (!variable.isEmpty())
        qputenv(TConnectionSettings::PasswordVariable, variable.toUtf8());
    const TConnectionSettings settings = TConnectionSettings::load(FDir.filePath(QStringLiteral("none.ini")));
    const TConnectionString parsed = TConnectionString::parse(SessionConnectionString(host, settings));
    QTEST(parsed.value(QStringLiteral("Password")), "password");
    // Adding the password must not change the rest of the host's string. The blank row is left out
    // because it names no data source to compare with.
    if (!host.trimmed().isEmpty())
        QCOMPARE(parsed.value(QStringLiteral("Data Source")), TConnectionString::parse(host).value(QStringLiteral("Data Source")));
}

QTEST_GUILESS_MAIN(tst_Session)
#include "tst_session.moc"
