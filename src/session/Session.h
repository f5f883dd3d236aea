// The session of one GetDllForm request: who works, on which store, with which
// look. GetDllForm builds it and hands it to the window it opens, which hands
// it to its dialogs, so that every window and dialog of a request reads and
// writes the store that the request's connection string names.
#pragma once

#include "TImageList32.h"

#include <QPointer>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class QIcon;
class QWidget;
class TADODBMD_Vellmark;
struct TConnectionSettings;

struct TSession
{
    QString userName;         // the host's user, untrimmed
    QString connectionString; // the store of this request
    QString connectionName;   // its open shared connection
    QString odbcDriver;       // ODBC driver of SQL Server stores, from the settings
    QPointer<TADODBMD_Vellmark> dataModule; // look and feel, tool bar pictures

    // The shared connection of this session's store.
    QSqlDatabase db() const;
    // One of the ten tool bar pictures; empty without a data module.
    QIcon image(TImageList32::TPicture picture) const;
    // Gives a window of the library its fonts, palette and grid look.
    void applyLookAndFeel(QWidget* window) const;
};

// Makes sure the data module exists and has a connection open to the store of
// connectionString, and returns the session on it; on failure tells the user
// "数据库连接失败！" and returns nothing.
std::optional<TSession> OpenSession(const QString& userName, const QString& connectionString,
                                    const QString& odbcDriver);
