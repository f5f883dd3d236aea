// Other users' saves of the window being designed. The window watches its
// design on a connection of its own (store/TDesignWatch.h); when a revision
// comes in that neither its document nor its settings dialog wrote, a line
// over the design panel says who saved it and when. No box: the user goes on
// designing, and the next save merges with what the other user saved.
#include "TfrmDesignForm.h"
#include "ui_TfrmDesignForm.h"

#include "design/TFormDesignDocument.h"
#include "store/TDesignHistory.h"
#include "store/TDesignWatch.h"
#include "store/TStoreConnection.h"
#include "store/TStoreLog.h"

#include <QSqlDatabase>

#include <algorithm>

namespace {

// The newest revisions looked at when the design changed: more writes than
// these between two looks leave the older ones untold, and the line names the
// newest anyway.
constexpr int RevisionsLooked = 20;

} // namespace

void TfrmDesignForm::startWatch()
{
    if (FWatch || fDesignCode.isEmpty())
        return;
    // What was saved before the window opened is what it shows.
    const TDesignHistory::TRevisions newest =
        TDesignHistory::list(QSqlDatabase::database(ADOConnection1, false), fDesignCode, 1);
    if (!newest.error.isEmpty()) {
        qCInfo(lcStore).noquote() << "the designer does not watch" << fDesignCode << "for other saves:" << newest.error;
        return;
    }
    FNoticedRevision = newest.revisions.isEmpty() ? 0 : newest.revisions.first().id;
    TStoreConnection::TOptions options;
    options.odbcDriver = FSession.odbcDriver;
    const QString connectionString = FSession.connectionString;
    FWatch = new TDesignWatch(
        [connectionString, options](const QString& name) {
            return TStoreConnection::open(name, connectionString, options);
        },
        this);
    connect(FWatch, &TDesignWatch::designChanged, this, &TfrmDesignForm::noticeOtherSaves);
    FWatch->watch(fDesignCode);
}

void TfrmDesignForm::noticeOtherSaves()
{
    const TDesignHistory::TRevisions read =
        TDesignHistory::list(QSqlDatabase::database(ADOConnection1, false), fDesignCode, RevisionsLooked);
    if (!read.error.isEmpty()) {
        qCInfo(lcStore).noquote() << "the designer cannot read who saved" << fDesignCode << ":" << read.error;
        return;
    }
    const TRevision* other = nullptr;
    qint64 newest = FNoticedRevision;
    for (const TRevision& revision : read.revisions) {
        if (revision.id <= FNoticedRevision)
            break;
        newest = std::max(newest, revision.id);
        if (!other && !FDocument->wroteRevision(revision.id) && !FSettingsRevisions.contains(revision.id))
            other = &revision;
    }
    FNoticedRevision = newest;
    if (!other)
        return;
    const QString user = other->user.trimmed();
    ui->lbl_savedElsewhere->setText(tr("%1 %2 保存了此窗口的设计")
                                        .arg(user.isEmpty() ? tr("其他用户") : user,
                                             other->time.toString(QStringLiteral("HH:mm"))));
    ui->lbl_savedElsewhere->show();
    reloadHistory();
}
