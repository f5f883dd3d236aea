// The shared data module: the design store connection ADOCon that the list
// windows and dialogs use, the look of the library's windows, and the tool bar
// pictures.
#pragma once

#include "TImageList32.h"

#include <QObject>
#include <QPointer>
#include <QSqlDatabase>

class QWidget;

class TADODBMD_Vellmark : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TADODBMD_Vellmark)

public:
    static inline const QString ADOConName = QStringLiteral("ADODBMD_Vellmark.ADOCon");

    explicit TADODBMD_Vellmark(QObject* owner);
    ~TADODBMD_Vellmark() override;

    // The shared connection; invalid until a connection succeeded.
    QSqlDatabase ADOCon() const;
    bool isConnected() const;
    // Connects with connectionString unless already connected. Returns an empty
    // text on success, otherwise the reason (never shown to the user).
    QString connect(const QString& connectionString);

    // Gives one of the library's windows its fonts, palette and grid look.
    void applyLookAndFeel(QWidget* window) const;

    const TImageList32 ImageList_new32;
};

// The one data module, created by the first OpenSharedConnection.
extern QPointer<TADODBMD_Vellmark> ADODBMD_Vellmark;

// Makes sure the data module exists and ADOCon is connected with
// gConnectionString; on failure tells the user "数据库连接失败！" and returns false.
bool OpenSharedConnection();
