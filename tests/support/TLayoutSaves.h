// A designer's save of a window as another program makes it, for the tests
// of what hosts are told of saves.
#pragma once

#include "store/TFormDesignStore.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// A layout save by user that moves edtName to left, or, without left,
// changes nothing: it still stamps the header with its user and time.
inline TSaveOutcome saveLayout(const QSqlDatabase& db, const QString& designCode, const QString& user,
                               std::optional<int> left)
{
    TFormDesignStore store(db);
    TSaveBasis basis;
    basis.mostChanged = true;
    TStoredLayout now;
    const auto plan = [&](const TStoredLayout& stored) -> std::optional<TLayoutWrites> {
        TLayoutWrites writes;
        for (const TControlRow& row : stored.controls)
            if (left && row.controlName == u"edtName")
                writes.controls << TControlWrite{row, {{lcLeft, *left}}};
        return writes;
    };
    return store.saveLayout(designCode, user, 200, basis, plan, now, TRevisionNote{user, QStringLiteral("layout"), {}});
}
