// The form layout designer's statements: the header row of a designed window
// (SD_FormControl_Design) and its control rows (SD_FormControl_Design_sub).
// Every write runs in a transaction of its own: all of it or none. A failure
// comes back as its reason and is shown by nobody here.
#pragma once

#include "TDesignHistory.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

// The columns of a control row that the designer writes, and compares with
// what it read before writing them.
enum TLayoutColumn { lcLeft, lcTop, lcWidth, lcHeight, lcVisible, lcCaption, lcTabOrder, lcCount };
// Values of those columns as stored: a null column is an invalid QVariant.
using TLayoutValues = std::array<QVariant, lcCount>;
QString layoutColumnName(int column);

// The largest coordinate or size a widget takes (QWIDGETSIZE_MAX): positions
// and sizes read from the store are kept within it, so that no later sum of
// them overflows.
inline constexpr qint64 MaxStoredExtent = 16777215;
// A stored size as a widget takes it: within 0 and MaxStoredExtent.
int designSize(const QVariant& value);

// One control row as stored; empty columns read as 0, false and empty text;
// positions and sizes within MaxStoredExtent.
struct TControlRow
{
    QVariant id;          // the row identity, invalid where the table has none
    QString controlName;  // as stored, blanks included: the key of the row
    QString controlClass;
    int controlLeft = 0;
    int controlTop = 0;
    int controlWidth = 0;
    int controlHeight = 0;
    bool Visible = false;
    QString Caption;
    QString zdCaption;
    int fontcolor = 0;
    int fontSize = 0;
    int tabOrder = 0;
    bool isMust = false;
    TLayoutValues stored; // the written columns exactly as read
};

// The header row as a save finds it.
struct THeaderRow
{
    QVariant Createman;
    QVariant CreateTime;
    QVariant editman;
    QVariant editTime;
    QVariant ParentHeight;

    bool operator==(const THeaderRow&) const = default;
};

// A window's layout as the store holds it at one moment: the header (none
// when the window has none) and the written columns of control rows: of
// every one (allRows), or of those asked for that still exist.
struct TStoredLayout
{
    std::optional<THeaderRow> header;
    QList<TControlRow> controls;
    bool allRows = false;
};

// What a save starts from: the header as the designer last read or wrote it,
// and the rows of the controls it changed since, by identity or, where rows
// have none, by name as stored.
struct TSaveBasis
{
    std::optional<THeaderRow> header;
    QVariantList changedIds;
    QVariantList changedNames;
    // Most controls changed: one read of every row costs less than asking
    // for them by key.
    bool mostChanged = false;

    void addChanged(const TControlRow& row)
    {
        if (row.id.isValid())
            changedIds << row.id;
        else
            changedNames << row.controlName;
    }
};

// What a save changes in one control row: some columns, nothing else.
struct TControlWrite
{
    TControlRow row; // its id and stored name find the row
    QList<std::pair<int, QVariant>> values;
};

// What a save writes: some columns of some control rows, and the design
// area's height when it is to change.
struct TLayoutWrites
{
    QList<TControlWrite> controls;
    std::optional<int> parentHeight;
};

// How a write of one column went: written; not written because another user
// changed the column since it was read (found holds what the store has now);
// or failed for the reason given.
struct TWriteOutcome
{
    enum class TResult { Written, Changed, Failed };
    TResult result = TResult::Failed;
    QString reason;
    QVariant found;
    qint64 revision = 0; // the revision written, 0 when the write changed nothing
};

// How a save went: saved, given up by its plan, or failed for the reason given.
struct TSaveOutcome
{
    enum class TResult { Saved, GivenUp, Failed };
    TResult result = TResult::Failed;
    QString reason;
    qint64 revision = 0; // the revision saved, 0 when the save changed nothing
};

class TFormDesignStore
{
    Q_DISABLE_COPY_MOVE(TFormDesignStore)

public:
    explicit TFormDesignStore(const QSqlDatabase& db);

    // Each read returns the reason it failed, or nothing.
    // The header row, or nothing when the window has none.
    [[nodiscard]] QString readFormRecord(const QString& designCode, std::optional<THeaderRow>& header);
    // Every control row of the window, in the order the rows were inserted
    // where the table has a row identity.
    [[nodiscard]] QString readControls(const QString& designCode, QList<TControlRow>& rows);
    // The control row's isMust; false when there is no row or it is empty.
    [[nodiscard]] QString readIsMust(const QString& designCode, const TControlRow& row, bool& isMust);

    // Writes one column of one control row, provided the store still holds
    // expected there (or already holds value), and with it the columns
    // alongside, whatever they hold. Otherwise writes nothing: Changed. The
    // columns it changes are recorded as a revision of note in the same
    // transaction; a write that changes nothing records none.
    TWriteOutcome writeControlColumn(const QString& designCode, const TControlRow& row, int column,
                                     const QVariant& value, const QVariant& expected, const TRevisionNote& note,
                                     const QList<std::pair<int, QVariant>>& alongside = {});

    // Chooses the writes of a save from the layout as stored at that moment,
    // or nothing to give the save up.
    using TPlan = std::function<std::optional<TLayoutWrites>(const TStoredLayout& now)>;
    // Saves a window in one transaction that no other save of the window can
    // interleave with: makes sure the header row exists (a new one gets
    // userName as its creator and parentHeight), reads the header (none when
    // this save created it) and the changed rows of basis; when the header is
    // no longer basis.header, another save came in since, and every control
    // row is read, as when most changed. Then writes what plan chooses from that, and the header's
    // editor and time; now.header is then the header as written. Every write
    // must change a row; the first that does not ends the save and leaves the
    // store as it was. The values that differ from those read, and a header
    // created, are recorded as a revision of note in the same transaction.
    TSaveOutcome saveLayout(const QString& designCode, const QString& userName, int parentHeight,
                            const TSaveBasis& basis, const TPlan& plan, TStoredLayout& now, const TRevisionNote& note);

private:
    // Each returns the reason it failed, or nothing.
    QString readHeader(const QString& designCode, std::optional<THeaderRow>& header);
    // The start of a select of the written columns of control rows, up to
    // its condition.
    QString selectStoredRows() const;
    bool hasRowId() const;
    QString readAllRows(const QString& designCode, TStoredLayout& layout);
    QString readRowsWhere(const QString& condition, const QVariantList& fixed, const QVariantList& keys,
                          TStoredLayout& layout);
    QString readStoredRows(QSqlQuery& query, TStoredLayout& layout);
    QString updateRow(const QString& designCode, const TControlWrite& write);
    QString run(QSqlQuery& query, const QString& sql, const QVariantList& values);

    QSqlDatabase FDb;
    QSqlQuery ADOQueryForm;  // the header row
    QSqlQuery ADOQueryCtrls; // the control rows
    QSqlQuery ADOQueryTmp;   // single-row checks
    QSqlQuery ADOQueryCmd;   // writes
    // Statements of the save in progress, each prepared once: row writes by
    // their columns and key, row reads by their text.
    std::map<int, std::unique_ptr<QSqlQuery>> FPrepared;
    std::map<QString, std::unique_ptr<QSqlQuery>> FPreparedReads;
    // Whether the control rows have an id: known from the last read of them,
    // otherwise looked up once when needed.
    mutable std::optional<bool> FHasRowId;
    bool FInTransaction = false;
};
