// The shared data module: the design store connections that the list windows
// and dialogs use, one per store, the look of the library's windows, and the
// tool bar pictures.
#pragma once

#include "TImageList32.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>

class QWidget;

class TADODBMD_Vellmark : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TADODBMD_Vellmark)

public:
    // The connection of the first store; others get this name and a number.
    static inline const QString ADOConName = QStringLiteral("ADODBMD_Vellmark.ADOCon");

    explicit TADODBMD_Vellmark(QObject* owner);
    ~TADODBMD_Vellmark() override;

    struct TConnected
    {
        QString problem; // why the store cannot be reached, as users may read it
        QString refusal; // what the user is told of a store of another version
    };

    // Opens the connection to the store of connectionString unless one is
    // open already, and names it. A connection is kept only to a store at
    // this release's version, checked once when it opens; a store whose
    // version cannot be read then is left to the window that reads it.
    [[nodiscard]] TConnected connect(const QString& connectionString, const QString& odbcDriver,
                                     QString& connectionName);

    // Gives one of the library's windows its fonts, palette and grid look.
    void applyLookAndFeel(QWidget* window) const;

    const TImageList32 ImageList_new32;

private:
    QHash<QString, QString> FConnections; // connection string -> connection name
};

// The one data module, created by the first session.
extern QPointer<TADODBMD_Vellmark> ADODBMD_Vellmark;
