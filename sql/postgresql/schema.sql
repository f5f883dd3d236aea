-- The design store on PostgreSQL. The library spells every column as written
-- here; unquoted names fold to lower case, so a host statement that spells one
-- otherwise meets the same column. Key texts compare without regard to case
-- through a nondeterministic collation; flags are integers so that statements
-- such as "set visible=0" work unchanged.

CREATE COLLATION IF NOT EXISTS vellmark_ci (provider = icu, locale = 'und-u-ks-level2', deterministic = false);

CREATE TABLE IF NOT EXISTS SD_FormControl_Design (
    designCode   VARCHAR(100) COLLATE vellmark_ci NOT NULL PRIMARY KEY,
    ParentHeight INTEGER,
    Createman    VARCHAR(50),
    CreateTime   TIMESTAMP,
    editman      VARCHAR(50),
    editTime     TIMESTAMP
);

CREATE TABLE IF NOT EXISTS SD_FormControl_Design_sub (
    id            SERIAL PRIMARY KEY,
    designCode    VARCHAR(100) COLLATE vellmark_ci NOT NULL,
    controlName   VARCHAR(100) COLLATE vellmark_ci NOT NULL,
    controlClass  VARCHAR(100),
    controlLeft   INTEGER,
    controlTop    INTEGER,
    controlWidth  INTEGER,
    controlHeight INTEGER,
    Visible       INTEGER,
    Caption       VARCHAR(200),
    zdCaption     VARCHAR(200),
    fontcolor     INTEGER,
    fontSize      INTEGER,
    tabOrder      INTEGER,
    isMust        INTEGER,
    fieldName     VARCHAR(100),
    InitSql       TEXT,
    DefaultValue  VARCHAR(200),
    MustCheckType VARCHAR(50),
    LabelCtrlName VARCHAR(100),
    sel           INTEGER,
    dCaption      VARCHAR(200),
    fieldLock     INTEGER,
    addFlag       INTEGER,
    getSql        TEXT
);
CREATE INDEX IF NOT EXISTS IX_FormControl_Design_sub_control ON SD_FormControl_Design_sub (designCode, controlName);

-- Each window's controls as its program codes them, rewritten whenever the
-- host registers the window: new defaults stay known and a reset stays possible.
CREATE TABLE IF NOT EXISTS SD_FormControl_Default (
    designCode    VARCHAR(100) COLLATE vellmark_ci NOT NULL,
    controlName   VARCHAR(100) COLLATE vellmark_ci NOT NULL,
    controlClass  VARCHAR(100),
    controlLeft   INTEGER,
    controlTop    INTEGER,
    controlWidth  INTEGER,
    controlHeight INTEGER,
    Visible       INTEGER,
    Caption       VARCHAR(200),
    zdCaption     VARCHAR(200),
    tabOrder      INTEGER,
    PRIMARY KEY (designCode, controlName)
);

CREATE TABLE IF NOT EXISTS SD_FormGrid_Main (
    designCode       VARCHAR(100) COLLATE vellmark_ci NOT NULL PRIMARY KEY,
    gridName         VARCHAR(100),
    newProcedureName VARCHAR(200),
    ProcedureParam   TEXT,
    GridType         VARCHAR(10),
    editman          VARCHAR(50),
    editTime         TIMESTAMP
);

CREATE TABLE IF NOT EXISTS SD_FormGrid_Design (
    id                SERIAL PRIMARY KEY,
    formId            INTEGER,
    designCode        VARCHAR(100) COLLATE vellmark_ci NOT NULL,
    ColumnName        VARCHAR(100) COLLATE vellmark_ci,
    fieldName         VARCHAR(100) COLLATE vellmark_ci,
    caption           VARCHAR(200),
    oldCaption        VARCHAR(200),
    IsOrder           INTEGER,
    valid             INTEGER,
    addFlag           INTEGER,
    sel               INTEGER,
    fieldLock         INTEGER,
    fieldValue        VARCHAR(200),
    width             INTEGER,
    Visible           INTEGER,
    readonly          INTEGER,
    ColumnHide        INTEGER,
    ColumnLock        INTEGER,
    ColumnFilter      INTEGER,
    ColumnQuery       INTEGER,
    fixColumn         INTEGER,
    mustIn            INTEGER,
    footerType        VARCHAR(20),
    ColumnOrder       INTEGER,
    queryControlType  VARCHAR(20),
    queryControlOrder INTEGER,
    sqlStr            TEXT
);
CREATE INDEX IF NOT EXISTS IX_FormGrid_Design_grid ON SD_FormGrid_Design (designCode, valid, ColumnOrder);
CREATE INDEX IF NOT EXISTS IX_FormGrid_Design_field ON SD_FormGrid_Design (designCode, fieldName);
-- One row per column of a grid. A store made before this key may hold
-- duplicates, which `vellmark-store upgrade` lists (and with --keep-newest
-- resolves) before it creates the key.
CREATE UNIQUE INDEX IF NOT EXISTS UX_FormGrid_Design_column ON SD_FormGrid_Design (designCode, ColumnName);

-- History: one revision per write that changed designs, and for each row it
-- changed the columns before and after, each value as a JSON scalar so that
-- NULL, numbers and texts come back as they were. A row added or removed
-- whole has changeKind 'added' or 'removed' and all its columns. A revision
-- names its design (and its kind, form or grid); one that spans several
-- designs (an import) names none, and its changes name theirs.
CREATE TABLE IF NOT EXISTS SD_Design_Revision (
    id           SERIAL PRIMARY KEY,
    designCode   VARCHAR(100) COLLATE vellmark_ci,
    designKind   VARCHAR(10),
    userName     VARCHAR(50),
    revisionTime TIMESTAMP NOT NULL,
    writeKind    VARCHAR(20) NOT NULL,
    summary      VARCHAR(400)
);
CREATE INDEX IF NOT EXISTS IX_Design_Revision_design ON SD_Design_Revision (designCode, designKind, id);

CREATE TABLE IF NOT EXISTS SD_Design_Change (
    id          SERIAL PRIMARY KEY,
    revisionId  INTEGER NOT NULL,
    designCode  VARCHAR(100) COLLATE vellmark_ci NOT NULL,
    tableName   VARCHAR(100) NOT NULL,
    rowKey      VARCHAR(100) COLLATE vellmark_ci NOT NULL,
    changeKind  VARCHAR(10) NOT NULL,
    columnName  VARCHAR(100) NOT NULL,
    beforeValue TEXT,
    afterValue  TEXT
);
CREATE INDEX IF NOT EXISTS IX_Design_Change_revision ON SD_Design_Change (revisionId);
CREATE INDEX IF NOT EXISTS IX_Design_Change_design ON SD_Design_Change (designCode, revisionId);

-- The store's version, one row per version it was created at or upgraded
-- to; `vellmark-store upgrade` brings an older store to the current one.
CREATE TABLE IF NOT EXISTS SD_Store_Version (
    version     INTEGER NOT NULL PRIMARY KEY,
    appliedTime TIMESTAMP
);
INSERT INTO SD_Store_Version (version, appliedTime)
    SELECT 2, localtimestamp WHERE NOT EXISTS (SELECT 1 FROM SD_Store_Version WHERE version = 2);
