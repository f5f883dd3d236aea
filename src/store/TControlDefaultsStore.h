// The controls of a window as its host's program codes them, registered by the
// host side in SD_FormControl_Default: what the form layout designer resets a
// control to. Read only; a store made before the table existed has no defaults.
#pragma once

#include "TStoreSchema.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// One registered control. Positions and sizes within the extents the designer
// takes (see TFormDesignStore); texts as registered; null values absent: a
// null is no default, not zero.
struct TControlDefault
{
    QString controlName; // trimmed
    QString controlClass;
    std::optional<int> controlLeft;
    std::optional<int> controlTop;
    std::optional<int> controlWidth;
    std::optional<int> controlHeight;
    bool Visible = true;
    std::optional<QString> Caption;
    std::optional<QString> zdCaption;
};

class TControlDefaultsStore
{
    Q_DISABLE_COPY_MOVE(TControlDefaultsStore)

public:
    explicit TControlDefaultsStore(const QSqlDatabase& db) : FDb(db) {}

    // Whether the store has the table of defaults, or why it could not tell.
    [[nodiscard]] TStoreSchema::TCheck checkTable() const;
    // The registered controls of the window; none when its host never
    // registered it. The reason it failed, or nothing.
    [[nodiscard]] QString readDefaults(const QString& designCode, QList<TControlDefault>& defaults);

private:
    QSqlDatabase FDb;
};
