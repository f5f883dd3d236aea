// The statements of the host side for a window: registering its controls in
// SD_FormControl_Design_sub and SD_FormControl_Default, and reading its design,
// each read in one statement prepared once on the kept connection. Errors are
// returned as texts and shown by nobody here.
#pragma once

#include "TControlRecord.h"
#include "TLiveForm.h"

#include "store/TDesignHistory.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QVariantList>

#include <optional>

class TRuntimeConnection;

class TLiveFormStore
{
    Q_DISABLE_COPY_MOVE(TLiveFormStore)

public:
    explicit TLiveFormStore(TRuntimeConnection& connection) : FConnection(connection) {}

    // has is false when the store was made before SD_FormControl_Default
    // existed. The reason a store that could not be read gave, or nothing.
    [[nodiscard]] QString probeDefaultTable(bool& has);

    // What registering a window finds stored against the controls as coded.
    struct TRegistered
    {
        bool hasHeader = false;
        QVariant parentHeight;
        // Every coded control has a control row (names ignoring case).
        bool rowForEachCoded = false;
        // A default row for each coded control, none more, each with the
        // values registering writes, its name as coded.
        bool defaultsAsCoded = false;
        // The names of control rows that no coded control has.
        QStringList orphaned;

        // Whether registering would write nothing: the header has a height,
        // every coded control has a row, and the defaults are the coded
        // controls as they are.
        bool holds() const;
    };
    // One read; coded are named apart, ignoring case. Empty on success,
    // otherwise why (a missing defaults table among the reasons).
    [[nodiscard]] QString readRegistered(const QString& designCode, const QList<TControlRecord>& coded,
                                         TRegistered& registered);

    // In one transaction, on the connection's database: a row for every coded control that has none, the
    // header row's height when it has none, and the coded controls as the
    // window's defaults. added gets the names written, orphaned the names of
    // rows that no coded control has. The rows of the design it adds or
    // changes are recorded as a revision of note, the defaults not. Empty on
    // success, otherwise why, with nothing changed.
    [[nodiscard]] QString registerControls(const QString& designCode, int formHeight, const QList<TControlRecord>& coded,
                                           const TRevisionNote& note, QStringList& added, QStringList& orphaned);

    // The stored design of a window's live controls.
    struct TLiveDesign
    {
        // The header row's, nothing without a header row or height.
        std::optional<int> parentHeight;
        // By control, in the order the controls were given: the first row of
        // its name (ignoring case), with the columns its class takes, its
        // class apart; nothing for a control without a row.
        QList<std::optional<TControlRecord>> records;
        // The controls with a row, in the order the designer builds the
        // rows: by id.
        QList<qsizetype> rowOrder;
    };
    // Reads the rows of the window's design, each value only where a live
    // control takes it.
    [[nodiscard]] QString readDesign(const QString& designCode, const QList<TLiveControl>& controls,
                                     TLiveDesign& design);

    // The geometry each control of the window was registered with, relative
    // to the form, by lower-case control name; nothing for a store made
    // before SD_FormControl_Default existed.
    [[nodiscard]] QString readCodedGeometries(const QString& designCode, QHash<QString, QRect>& coded);

private:
    [[nodiscard]] QString writeRegistration(const QString& designCode, int formHeight, const QList<TControlRecord>& coded,
                                            const TRevisionNote& note, QStringList& added, QStringList& orphaned);

    TRuntimeConnection& FConnection;
};
