// The statements of the host side for a grid: registering its columns in
// SD_FormGrid_Main and SD_FormGrid_Design, and reading its design, each read in
// one statement prepared once on the kept connection. Errors are returned as
// texts and shown by nobody here.
#pragma once

#include "TColumnRecord.h"

#include "store/TDesignHistory.h"

#include <QList>
#include <QStringList>

class TRuntimeConnection;

class TLiveGridStore
{
    Q_DISABLE_COPY_MOVE(TLiveGridStore)

public:
    explicit TLiveGridStore(TRuntimeConnection& connection) : FConnection(connection) {}

    // What registering a grid finds stored: whether it has its main row, and
    // the field names of its column rows as the store holds them.
    struct TRegistered
    {
        bool hasMain = false;
        QStringList fieldNames;

        // Whether registering coded would write nothing: the main row is there
        // and every coded field has a row of that very name.
        bool holds(const QList<TColumnRecord>& coded) const;
        // The fields of rows that no coded column has.
        QStringList orphans(const QList<TColumnRecord>& coded) const;
    };
    // One read. Empty on success, otherwise why.
    [[nodiscard]] QString readRegistered(const QString& designCode, TRegistered& registered);

    // In one transaction: the grid's main row when it has none and a row for
    // every coded column whose field has none, ordered after the stored ones;
    // names compare as the store compares them.
    // added gets the field names written, orphaned the fields of rows that no
    // coded column has. Empty on success, otherwise why, with nothing changed.
    // The rows it adds are recorded as a revision of note.
    [[nodiscard]] QString registerColumns(const QString& designCode, const QList<TColumnRecord>& coded,
                                          const TRevisionNote& note, QStringList& added, QStringList& orphaned);

    // Every column row of the grid, by ColumnOrder.
    [[nodiscard]] QString readColumns(const QString& designCode, QList<TColumnRecord>& stored);

private:
    [[nodiscard]] QString writeRegistration(const QString& designCode, const QList<TColumnRecord>& coded,
                                            const TRevisionNote& note, QStringList& added,
                                            QStringList& orphaned);
    // Whether a row of the grid has name in column, as the store compares names.
    [[nodiscard]] QString hasNamed(const QString& designCode, const QString& column, const QString& name, bool& has);
    // The field's name, or that name numbered, that no column of the grid has yet.
    [[nodiscard]] QString freeColumnName(const QString& designCode, const QString& fieldName, QString& name);

    TRuntimeConnection& FConnection;
};
