// The layout design of one host window, without widgets: its header row and
// control rows as loaded, each control's values now (position, size,
// visibility, and caption and tab order where its kind has them) beside what
// the store held when last read or written, the controls deleted in this
// session, the design area's height, and what changed since. It saves itself
// (TFormDesignSave.cpp), writes a hide, a show or a caption at once, and knows
// what a reset to the registered defaults makes of a control
// (TFormDesignReset.cpp). It asks nobody anything: the decisions a write needs
// go to its caller as data, failures come back as reasons.
//
// Views redraw from its signals. A change of several controls is one call and
// ends with one designChanged().
#pragma once

#include "TControlKinds.h"
#include "TFormDesignTypes.h"

#include "store/TControlDefaultsStore.h"
#include "store/TLayoutMerge.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QSqlDatabase>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TFormDesignStore;

class TFormDesignDocument : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFormDesignDocument)

public:
    // The design area's height of a window that has no header row yet.
    static constexpr int DefaultDesignHeight = 292;

    TFormDesignDocument(const QSqlDatabase& db, const QString& userName, QObject* parent = nullptr);
    ~TFormDesignDocument() override;

    // Reads the window's header row and control rows, in the order they
    // were inserted, keeping the controls of the classes designed. A control
    // name must be valid. The rows whose name another row of the window has
    // too (without regard to case) are left out, never to be written.
    TLoadOutcome load(const QString& designCode);
    QString designCode() const { return FDesignCode; }
    // The rows left out for their names, in the order they were inserted.
    const QList<TDuplicateRow>& duplicates() const { return FDuplicates; }

    qsizetype count() const { return FItems.size(); }
    const TControlRow& row(qsizetype place) const { return FItems.at(place).row; }
    const TControlKind& kind(qsizetype place) const { return FKinds.at(place); }
    // The values a save would write now; caption and tabOrder invalid where
    // the kind has none.
    const TLayoutValues& values(qsizetype place) const { return FItems.at(place).mine; }
    QRect bounds(qsizetype place) const;
    bool isHidden(qsizetype place) const;
    std::optional<QString> caption(qsizetype place) const;
    bool isDeleted(qsizetype place) const { return FDeleted.at(place); }
    // The control's position in the tab order (TTabPlacing.h): the tabOrder
    // a save writes, or the stored one of a kind whose tab order the design
    // does not set; nothing where it keeps its place (negative or none).
    std::optional<int> tabPosition(qsizetype place) const;
    // Required: the row's isMust, or a label that says its field is.
    bool isRequired(qsizetype place) const;
    int designHeight() const { return FDesignHeight; }
    // Whether a save would write anything.
    bool hasChanges() const;
    // Whether the design shows what the store does not hold: what a save
    // would write, or controls deleted or restored since the last save. A
    // hide, a show or a caption is written at once and leaves nothing unsaved.
    bool hasUnsavedEdits() const;

    // How large a control of a kind sized by its caption is with a caption;
    // without it, such a control keeps its size.
    using TCaptionMeasure = std::function<QSize(qsizetype place, const QString& caption)>;
    void setCaptionMeasure(TCaptionMeasure measure) { FMeasure = std::move(measure); }
    // The view shows a freshly loaded control at other bounds than its row's
    // (its kind sizes itself): those are what was loaded.
    void settleBounds(qsizetype place, const QRect& bounds);

    // The changes of a session, written by the next save.
    void setBounds(const QList<std::pair<qsizetype, QRect>>& bounds);
    void setDesignHeight(int height);
    // A deleted control is out of the save; restored, it comes back with its changes.
    void deleteControls(const QList<qsizetype>& places);
    void restoreControls(const QList<qsizetype>& places);
    // New tabOrder values, and how many controls tab order mode has numbered
    // in its round: what the mode shows next to them.
    void setTabOrders(const QList<std::pair<qsizetype, int>>& values, qsizetype numbered);
    qsizetype tabNumbered() const { return FTabNumbered; }
    void setTabNumbered(qsizetype numbered);
    TDesignLook lookOf(qsizetype place) const;
    void setLooks(const QList<TDesignLook>& looks);

    // Writes at once, each one column of the control's row, provided the
    // store still holds what was read there; otherwise the column decision
    // is asked: true to write all the same, false (or none asked) to show the
    // other user's value. A failure is also signalled, for whoever reports it.
    using TColumnDecision = std::function<bool(const TColumnConflict& conflict)>;
    void setColumnDecision(TColumnDecision keepMine) { FKeepMine = std::move(keepMine); }
    TDesignWriteOutcome setHidden(qsizetype place, bool hidden);
    TDesignWriteOutcome setCaption(qsizetype place, const QString& caption);
    // The control's isMust as stored now.
    [[nodiscard]] QString readIsMust(qsizetype place, bool& isMust);
    // The same, kept as the control's.
    [[nodiscard]] QString refreshIsMust(qsizetype place);

    // Writes, in one transaction, the header row's editor and time and what
    // changed since the design was loaded or last saved: the design area's
    // height and each control's values. What another user saved in the
    // meantime is kept where this user changed nothing, and shown; for what
    // both changed, keepMine decides once, true for this user's values.
    using TSaveDecision = std::function<bool(const TSaveConflict& conflict)>;
    TDesignWriteOutcome save(const TSaveDecision& keepMine);

    // Whether a save or a write at once of this document recorded the
    // revision: what the store's history holds besides is other users' work.
    bool wroteRevision(qint64 revision) const { return FWrittenRevisions.contains(revision); }

    // The defaults the host registered for the window (TFormDesignReset.cpp).
    void readDefaults();
    TDefaultsState defaultsState() const { return FDefaultsState; }
    bool hasDefault(qsizetype place) const;
    // What a reset makes of these controls, for those that have a default.
    QList<TDesignLook> defaultLooks(const QList<qsizetype>& places) const;

signals:
    // A control's values changed; one that is deleted or restored.
    void controlChanged(qsizetype place);
    void controlDeleted(qsizetype place);
    void controlRestored(qsizetype place);
    void designHeightChanged(int height);
    // tabOrder values or the count numbered changed.
    void tabOrderChanged();
    // The controls just changed took what another user stored.
    void storedTaken();
    // Any change: a saved design has unsaved changes again.
    void designChanged();
    // Writing value to the column at once failed, or gave up (KeptChanging).
    void columnWriteFailed(qsizetype place, int column, const QVariant& value, const TDesignWriteOutcome& outcome);

private:
    // Sets a control's values; false when nothing changed.
    bool change(qsizetype place, const TLayoutValues& values);
    // The values as the control shows them, from what the store holds.
    TLayoutValues shownOf(qsizetype place, const TLayoutValues& stored) const;
    void takeStored(qsizetype place, const TLayoutValues& stored);
    // What a save compares: the controls changed since the store was last
    // read or written, or all of them.
    QList<qsizetype> changedPlaces() const;
    QList<qsizetype> livePlaces() const;
    TSaveConflict conflictOf(const QList<qsizetype>& compared, const TLayoutMerge& merge,
                             const TStoredLayout& now) const;
    void rememberSaved(const QList<qsizetype>& compared, const TLayoutMerge& merge, const TStoredLayout& now);
    TDesignWriteOutcome writeColumn(qsizetype place, int column, const QVariant& value);

    QSqlDatabase FDb;
    QString FUserName;
    QString FDesignCode;
    std::unique_ptr<TFormDesignStore> FStore;
    // Per control, by place: its row and values (mine: the values now), its
    // kind, and whether it is deleted.
    QList<TLayoutItem> FItems;
    QList<TControlKind> FKinds;
    QList<bool> FDeleted;
    QList<TDuplicateRow> FDuplicates;
    // Which were deleted when the design was loaded or last saved.
    QList<bool> FDeletedAtSave;
    // Those that changed since the store was last read or written.
    QSet<qsizetype> FTouched;
    // The header row as last read or written, and the height then.
    std::optional<THeaderRow> FHeader;
    int FDesignHeight = DefaultDesignHeight;
    int FShownHeight = DefaultDesignHeight;
    qsizetype FTabNumbered = 0;
    TCaptionMeasure FMeasure;
    TColumnDecision FKeepMine;
    QSet<qint64> FWrittenRevisions;
    // The host's defaults by folded control name.
    QHash<QString, TControlDefault> FDefaults;
    TDefaultsState FDefaultsState = TDefaultsState::NoneRegistered;
};
