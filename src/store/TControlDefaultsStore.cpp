/*
 * Turns the rows registered for one window in SD_FormControl_Default into TControlDefault values.
 * checkTable tells whether the table is there to be read, and readDefaults runs one bound select
 * and converts it row by row. The file's helpers carry a database null through as an absent
 * optional and bring numbers into the stored range.
 */
#include "TControlDefaultsStore.h"

#include "TBoundStatement.h"
#include "TFormDesignStore.h"
#include "TStoreReason.h"
#include "TStoreSchema.h"
#include "TStoreTables.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

// The order of the columns here is fixed by readDefaults, which reads them by index 0 to 8.
const QString SelectDefaults = QStringLiteral("select controlName, controlClass, controlLeft, controlTop, controlWidth, "
                                              "controlHeight, Visible, Caption, zdCaption\n"
                                              "from SD_FormControl_Default\n"
                                              "where designCode=?");

std::optional<int> coordinate(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    // Clamped as a 64-bit number before the cast, so a value beyond int ends at the limit instead
    // of wrapping. Negative positions are kept, down to -MaxStoredExtent.
    return int(std::clamp<qint64>(value.toLongLong(), -MaxStoredExtent, MaxStoredExtent));
}

std::optional<int> size(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<int>(designSize(value));
}

std::optional<QString> text(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

} // namespace

TStoreSchema::TCheck TControlDefaultsStore::checkTable() const
{
    return TStoreSchema::check(FDb, {{TStoreTables::FormDefaults,
                                      {QStringLiteral("designCode"), QStringLiteral("controlName"),
                                       QStringLiteral("controlLeft"), QStringLiteral("controlTop"),
                                       QStringLiteral("controlWidth"), QStringLiteral("controlHeight"),
                                       QStringLiteral("Visible"), QStringLiteral("Caption")}}});
}

QString TControlDefaultsStore::readDefaults(const QString& designCode, QList<TControlDefault>& defaults)
{
    // Emptied before the query runs, so a failure never leaves the controls of an earlier window
    // in the list.
    defaults.clear();
    QSqlQuery query(FDb);
    query.setForwardOnly(true);
    if (QString reason = execBound(query, SelectDefaults, {designCode}); !reason.isEmpty())
        return reason;
    while (query.next()) {
        TControlDefault control;
        control.controlName = query.value(0).toString().trimmed();
        control.controlClass = query.value(1).toString().trimmed();
        control.controlLeft = coordinate(query.value(2));
        control.controlTop = coordinate(query.value(3));
        control.controlWidth = size(query.value(4));
        control.controlHeight = size(query.value(5));
        // The host registers every control with its visibility; one it left
        // out is taken as shown, as the host builds it.
        control.Visible = query.value(6).isNull() || query.value(6).toBool();
        control.Caption = text(query.value(7));
        control.zdCaption = text(query.value(8));
        defaults << control;
    }
    // next() returns false both at the end and on a failed fetch, and only lastError tells them
    // apart. The rows read so far are dropped, so a partial list is not taken for the whole.
    if (query.lastError().isValid()) {
        defaults.clear();
        return StoreReason(query.lastError(), query.driver()->dbmsType());
    }
    return {};
}
