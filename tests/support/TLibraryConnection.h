// The library's own connection to a test store, as a window opens it: a
// connection of its own name, removed with this object.
#pragma once

#include "TTestStore.h"
#include "store/TStoreConnection.h"

#include <QSqlDatabase>
#include <QString>
#include <QUuid>

class TLibraryConnection
{
public:
    explicit TLibraryConnection(const TTestStore& store)
        : FName(QStringLiteral("library-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        FProblem = TStoreConnection::open(FName, store.connectionString());
    }
    ~TLibraryConnection() { TStoreConnection::remove(FName); }
    Q_DISABLE_COPY_MOVE(TLibraryConnection)

    QString problem() const { return FProblem; }
    QSqlDatabase db() const { return QSqlDatabase::database(FName, false); }

private:
    QString FName;
    QString FProblem;
};
