-- The design store on the embedded SQLite backend.
-- Key texts compare without regard to case, as the server stores do.

CREATE TABLE IF NOT EXISTS SD_FormControl_Design (
    designCode   TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    ParentHeight INTEGER,
    Createman    TEXT,
    CreateTime   TEXT,
    editman      TEXT,
    editTime     TEXT
);

CREATE TABLE IF NOT EXISTS SD_FormControl_Design_sub (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    designCode    TEXT NOT NULL COLLATE NOCASE,
    controlName   TEXT NOT NULL COLLATE NOCASE,
    controlClass  TEXT,
    controlLeft   INTEGER,
    controlTop    INTEGER,
    controlWidth  INTEGER,
    controlHeight INTEGER,
    Visible       INTEGER,
    Caption       TEXT,
    zdCaption     TEXT,
    fontcolor     INTEGER,
    fontSize      INTEGER,
    tabOrder      INTEGER,
    isMust        INTEGER,
    fieldName     TEXT,
    InitSql       TEXT,
    DefaultValue  TEXT,
    MustCheckType TEXT,
    LabelCtrlName TEXT,
    sel           INTEGER,
    dCaption      TEXT,
    fieldLock     INTEGER,
    addFlag       INTEGER,
    getSql        TEXT
);
CREATE INDEX IF NOT EXISTS IX_FormControl_Design_sub_control
    ON SD_FormControl_Design_sub (designCode, controlName);

-- Each window's controls as its program codes them, rewritten whenever the
-- host registers the window: new defaults stay known and a reset stays possible.
CREATE TABLE IF NOT EXISTS SD_FormControl_Default (
    designCode    TEXT NOT NULL COLLATE NOCASE,
    controlName   TEXT NOT NULL COLLATE NOCASE,
    controlClass  TEXT,
    controlLeft   INTEGER,
    controlTop    INTEGER,
    controlWidth  INTEGER,
    controlHeight INTEGER,
    Visible       INTEGER,
    Caption       TEXT,
    zdCaption     TEXT,
    tabOrder      INTEGER,
    PRIMARY KEY (designCode, controlName)
);

CREATE TABLE IF NOT EXISTS SD_FormGrid_Main (
    designCode       TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    gridName         TEXT,
    newProcedureName TEXT,
    ProcedureParam   TEXT,
    GridType         TEXT,
    editman          TEXT,
    editTime         TEXT
);

CREATE TABLE IF NOT EXISTS SD_FormGrid_Design (
    id                INTEGER PRIMARY KEY AUTOINCREMENT,
    formId            INTEGER,
    designCode        TEXT NOT NULL COLLATE NOCASE,
    ColumnName        TEXT COLLATE NOCASE,
    fieldName         TEXT COLLATE NOCASE,
    caption           TEXT,
    oldCaption        TEXT,
    IsOrder           INTEGER,
    valid             INTEGER,
    addFlag           INTEGER,
    sel               INTEGER,
    fieldLock         INTEGER,
    fieldValue        TEXT,
    width             INTEGER,
    Visible           INTEGER,
    readonly          INTEGER,
    ColumnHide        INTEGER,
    ColumnLock        INTEGER,
    ColumnFilter      INTEGER,
    ColumnQuery       INTEGER,
    fixColumn         INTEGER,
    mustIn            INTEGER,
    footerType        TEXT,
    ColumnOrder       INTEGER,
    queryControlType  TEXT,
    queryControlOrder INTEGER,
    sqlStr            TEXT
);
CREATE INDEX IF NOT EXISTS IX_FormGrid_Design_grid
    ON SD_FormGrid_Design (designCode, valid, ColumnOrder);
CREATE INDEX IF NOT EXISTS IX_FormGrid_Design_field
    ON SD_FormGrid_Design (designCode, fieldName);
-- One row per column of a grid. A store made before this key may hold
-- duplicates, which `vellmark-store upgrade` lists (and with --keep-newest
-- resolves) before it creates the key.
CREATE UNIQUE INDEX IF NOT EXISTS UX_FormGrid_Design_column
    ON SD_FormGrid_Design (designCode, ColumnName);

-- Column descriptions, which a server keeps in its catalogue: the grid column
-- designer looks captions for added fields up here.
CREATE TABLE IF NOT EXISTS SD_ColumnDescription (
    tableName   TEXT NOT NULL COLLATE NOCASE,
    columnName  TEXT NOT NULL COLLATE NOCASE,
    description TEXT,
    PRIMARY KEY (tableName, columnName)
);

-- History: one revision per write that changed designs, and for each row it
-- changed the columns before and after, each value as a JSON scalar so that
-- NULL, numbers and texts come back as they were. A row added or removed
-- whole has changeKind 'added' or 'removed' and all its columns. A revision
-- names its design (and its kind, form or grid); one that spans several
-- designs (an import) names none, and its changes name theirs.
CREATE TABLE IF NOT EXISTS SD_Design_Revision (
    id           INTEGER PRIMARY KEY AUTOINCREMENT,
    designCode   TEXT COLLATE NOCASE,
    designKind   TEXT,
    userName     TEXT,
    revisionTime TEXT NOT NULL,
    writeKind    TEXT NOT NULL,
    summary      TEXT
);
CREATE INDEX IF NOT EXISTS IX_Design_Revision_design ON SD_Design_Revision (designCode, designKind, id);

CREATE TABLE IF NOT EXISTS SD_Design_Change (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    revisionId  INTEGER NOT NULL,
    designCode  TEXT NOT NULL COLLATE NOCASE,
    tableName   TEXT NOT NULL,
    rowKey      TEXT NOT NULL COLLATE NOCASE,
    changeKind  TEXT NOT NULL,
    columnName  TEXT NOT NULL,
    beforeValue TEXT,
    afterValue  TEXT
);
CREATE INDEX IF NOT EXISTS IX_Design_Change_revision ON SD_Design_Change (revisionId);
CREATE INDEX IF NOT EXISTS IX_Design_Change_design ON SD_Design_Change (designCode, revisionId);

-- The store's version, one row per version it was created at or upgraded
-- to; `vellmark-store upgrade` brings an older store to the current one.
CREATE TABLE IF NOT EXISTS SD_Store_Version (
    version     INTEGER NOT NULL PRIMARY KEY,
    appliedTime TEXT
);
INSERT INTO SD_Store_Version (version, appliedTime)
    SELECT 2, datetime('now', 'localtime') WHERE NOT EXISTS (SELECT 1 FROM SD_Store_Version WHERE version = 2);
