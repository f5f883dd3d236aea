// The form layout designer's statements: the header row of a designed window
// (SD_FormControl_Design) and its control rows (SD_FormControl_Design_sub).
// Each statement runs on its own, without a transaction; a failure is returned
// with its reason in lastError() and shown by nobody here.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>

// The largest coordinate or size a widget takes (QWIDGETSIZE_MAX): positions
// and sizes read from the store are kept within it, so that no later sum of
// them overflows.
inline constexpr qint64 MaxStoredExtent = 16777215;

// One control row as stored; empty columns read as 0, false and empty text;
// positions and sizes within MaxStoredExtent.
struct TControlRow
{
    QString controlName;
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
};

// What a save writes back of one control.
struct TControlLayout
{
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    std::optional<QString> caption; // written only when set
};

class TFormDesignStore
{
    Q_DISABLE_COPY_MOVE(TFormDesignStore)

public:
    explicit TFormDesignStore(const QSqlDatabase& db);

    QString lastError() const { return FLastError; }

    // The header row's ParentHeight (0 when empty), or nothing when the window
    // has no header row.
    bool readFormRecord(const QString& designCode, std::optional<int>& parentHeight);
    // Every control row of the window, in the order the server returns them.
    bool readControls(const QString& designCode, QList<TControlRow>& rows);
    // The control row's isMust; false when there is no row or it is empty.
    bool readIsMust(const QString& designCode, const QString& controlName, bool& isMust);

    bool setControlVisible(const QString& designCode, const QString& controlName, bool visible);
    bool updateCaption(const QString& designCode, const QString& controlName, const QString& caption);
    // Inserts the header row with its creator or updates its editor; the time
    // is the database server's.
    bool saveFormRecord(const QString& designCode, const QString& userName, int parentHeight);
    // Writes one control's layout; found is false when it has no row.
    bool saveControlLayout(const QString& designCode, const QString& controlName, const TControlLayout& layout,
                           bool& found);

private:
    bool run(QSqlQuery& query, const QString& sql, const QVariantList& values);
    bool fail(const QSqlQuery& query);

    QSqlDatabase FDb;
    QSqlQuery ADOQueryForm;  // the header row
    QSqlQuery ADOQueryCtrls; // the control rows
    QSqlQuery ADOQueryTmp;   // single-row checks
    QSqlQuery ADOQueryCmd;   // every write
    QString FLastError;
};
