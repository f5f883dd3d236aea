// Unloading the host side closes the connections it kept, its own thread's
// and those of threads still running, and leaves nothing behind that a later
// thread end would call into.
#include "TTestStore.h"

#include "vellmark/Runtime.h"

#include <QFile>
#include <QLibrary>
#include <QLineEdit>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

QStringList keptConnections()
{
    return QSqlDatabase::connectionNames().filter(QStringLiteral("vellmark.runtime."));
}

// Whether the library's image is still mapped into the process.
bool mapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly)
        && maps.readAll().contains(QFile::encodeName(QStringLiteral(VELLMARK_RUNTIME_PATH)));
}

} // namespace

class tst_RuntimeUnload : public QObject
{
    Q_OBJECT

private slots:
    void unloadClosesEveryThreadsConnections();
};

void tst_RuntimeUnload::unloadClosesEveryThreadsConnections()
{
    TTestStore store;
    store.addControl(TTestStore::controlRow(QStringLiteral("W"), QStringLiteral("edt_A"), QStringLiteral("TEdit")));
    const QString connection = store.connectionString();

    for (int round = 0; round < 2; ++round) {
        QLibrary library(QStringLiteral(VELLMARK_RUNTIME_PATH));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        const auto applyForm = reinterpret_cast<decltype(&vellmark::applyForm)>(
            library.resolve("_ZN8vellmark9applyFormEP7QWidgetRK7QStringS4_"));
        const auto listDesignCodes = reinterpret_cast<decltype(&vellmark::listDesignCodes)>(
            library.resolve("_ZN8vellmark15listDesignCodesERK7QString"));
        QVERIFY(applyForm && listDesignCodes);

        // A thread that used the library and ends only after the unload.
        QSemaphore used;
        QSemaphore unloaded;
        bool listed = false;
        std::unique_ptr<QThread> thread(QThread::create([&] {
            listed = listDesignCodes(connection).ok;
            used.release();
            unloaded.acquire();
        }));
        thread->start();
        used.acquire();
        QVERIFY(listed);

        QWidget form;
        auto* edit = new QLineEdit(&form);
        edit->setObjectName(QStringLiteral("edt_A"));
        const vellmark::RuntimeReport applied = applyForm(&form, QStringLiteral("W"), connection);
        QVERIFY2(applied.ok, qPrintable(applied.error));
        QCOMPARE(keptConnections().size(), 2);

        QVERIFY(library.unload());
        QVERIFY(!mapped());
        QCOMPARE(keptConnections(), QStringList());
        unloaded.release();
        QVERIFY(thread->wait(30000));
    }
}

QTEST_MAIN(tst_RuntimeUnload)
#include "tst_runtime_unload.moc"
