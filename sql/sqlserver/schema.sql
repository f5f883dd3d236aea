-- The design store on SQL Server. Texts compare without regard to case (the
-- columns' collation), as hosts compare design codes and control names. The
-- library spells every column as written here, so it needs no case-insensitive
-- database collation of its own; hosts whose statements spell columns freely do.

CREATE TABLE SD_FormControl_Design (
    designCode   NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NOT NULL PRIMARY KEY,
    ParentHeight INT NULL,
    Createman    NVARCHAR(50) COLLATE Chinese_PRC_CI_AS NULL,
    CreateTime   DATETIME NULL,
    editman      NVARCHAR(50) COLLATE Chinese_PRC_CI_AS NULL,
    editTime     DATETIME NULL
);

CREATE TABLE SD_FormControl_Design_sub (
    id            INT IDENTITY(1,1) PRIMARY KEY,
    designCode    NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NOT NULL,
    controlName   NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NOT NULL,
    controlClass  NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NULL,
    controlLeft   INT NULL,
    controlTop    INT NULL,
    controlWidth  INT NULL,
    controlHeight INT NULL,
    Visible       BIT NULL,
    Caption       NVARCHAR(200) COLLATE Chinese_PRC_CI_AS NULL,
    zdCaption     NVARCHAR(200) COLLATE Chinese_PRC_CI_AS NULL,
    fontcolor     INT NULL,
    fontSize      INT NULL,
    tabOrder      INT NULL,
    isMust        BIT NULL,
    fieldName     NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NULL,
    InitSql       NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS NULL,
    DefaultValue  NVARCHAR(200) COLLATE Chinese_PRC_CI_AS NULL,
    MustCheckType NVARCHAR(50) COLLATE Chinese_PRC_CI_AS NULL,
    LabelCtrlName NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NULL,
    sel           BIT NULL,
    dCaption      NVARCHAR(200) COLLATE Chinese_PRC_CI_AS NULL,
    fieldLock     BIT NULL,
    addFlag       INT NULL,
    getSql        NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS NULL
);
CREATE INDEX IX_FormControl_Design_sub_control ON SD_FormControl_Design_sub (designCode, controlName);

-- Each window's controls as its program codes them, rewritten whenever the
-- host registers the window: new defaults stay known and a reset stays possible.
CREATE TABLE SD_FormControl_Default (
    designCode    NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NOT NULL,
    controlName   NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NOT NULL,
    controlClass  NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NULL,
    controlLeft   INT NULL,
    controlTop    INT NULL,
    controlWidth  INT NULL,
    controlHeight INT NULL,
    Visible       BIT NULL,
    Caption       NVARCHAR(200) COLLATE Chinese_PRC_CI_AS NULL,
    zdCaption     NVARCHAR(200) COLLATE Chinese_PRC_CI_AS NULL,
    tabOrder      INT NULL,
    PRIMARY KEY (designCode, controlName)
);

CREATE TABLE SD_FormGrid_Main (
    designCode       NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NOT NULL PRIMARY KEY,
    gridName         NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NULL,
    newProcedureName NVARCHAR(200) COLLATE Chinese_PRC_CI_AS NULL,
    ProcedureParam   NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS NULL,
    GridType         NVARCHAR(10) COLLATE Chinese_PRC_CI_AS NULL,
    editman          NVARCHAR(50) COLLATE Chinese_PRC_CI_AS NULL,
    editTime         DATETIME NULL
);

CREATE TABLE SD_FormGrid_Design (
    id                INT IDENTITY(1,1) PRIMARY KEY,
    formId            INT NULL,
    designCode        NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NOT NULL,
    ColumnName        NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NULL,
    fieldName         NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NULL,
    caption           NVARCHAR(200) COLLATE Chinese_PRC_CI_AS NULL,
    oldCaption        NVARCHAR(200) COLLATE Chinese_PRC_CI_AS NULL,
    IsOrder           INT NULL,
    valid             INT NULL,
    addFlag           INT NULL,
    sel               BIT NULL,
    fieldLock         BIT NULL,
    fieldValue        NVARCHAR(200) COLLATE Chinese_PRC_CI_AS NULL,
    width             INT NULL,
    Visible           BIT NULL,
    readonly          BIT NULL,
    ColumnHide        BIT NULL,
    ColumnLock        BIT NULL,
    ColumnFilter      BIT NULL,
    ColumnQuery       BIT NULL,
    fixColumn         BIT NULL,
    mustIn            BIT NULL,
    footerType        NVARCHAR(20) COLLATE Chinese_PRC_CI_AS NULL,
    ColumnOrder       INT NULL,
    queryControlType  NVARCHAR(20) COLLATE Chinese_PRC_CI_AS NULL,
    queryControlOrder INT NULL,
    sqlStr            NVARCHAR(MAX) COLLATE Chinese_PRC_CI_AS NULL
);
CREATE INDEX IX_FormGrid_Design_grid ON SD_FormGrid_Design (designCode, valid, ColumnOrder);
CREATE INDEX IX_FormGrid_Design_field ON SD_FormGrid_Design (designCode, fieldName);
-- One row per column of a grid. A store made before this key may hold
-- duplicates, which `vellmark-store upgrade` lists (and with --keep-newest
-- resolves) before it creates the key.
CREATE UNIQUE INDEX UX_FormGrid_Design_column ON SD_FormGrid_Design (designCode, ColumnName)
    WHERE ColumnName IS NOT NULL;

-- History: one revision per write that changed designs, and for each row it
-- changed the columns before and after, each value as a JSON scalar so that
-- NULL, numbers and texts come back as they were. A row added or removed
-- whole has changeKind 'added' or 'removed' and all its columns. A revision
-- names its design (and its kind, form or grid); one that spans several
-- designs (an import) names none, and its changes name theirs.
CREATE TABLE SD_Design_Revision (
    id           INT IDENTITY(1,1) PRIMARY KEY,
    designCode   NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NULL,
    designKind   NVARCHAR(10) NULL,
    userName     NVARCHAR(50) NULL,
    revisionTime DATETIME NOT NULL,
    writeKind    NVARCHAR(20) NOT NULL,
    summary      NVARCHAR(400) NULL
);
CREATE INDEX IX_Design_Revision_design ON SD_Design_Revision (designCode, designKind, id);

CREATE TABLE SD_Design_Change (
    id          INT IDENTITY(1,1) PRIMARY KEY,
    revisionId  INT NOT NULL,
    designCode  NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NOT NULL,
    tableName   NVARCHAR(100) NOT NULL,
    rowKey      NVARCHAR(100) COLLATE Chinese_PRC_CI_AS NOT NULL,
    changeKind  NVARCHAR(10) NOT NULL,
    columnName  NVARCHAR(100) NOT NULL,
    beforeValue NVARCHAR(MAX) NULL,
    afterValue  NVARCHAR(MAX) NULL
);
CREATE INDEX IX_Design_Change_revision ON SD_Design_Change (revisionId);
CREATE INDEX IX_Design_Change_design ON SD_Design_Change (designCode, revisionId);

-- The store's version, one row per version it was created at or upgraded
-- to; `vellmark-store upgrade` brings an older store to the current one.
CREATE TABLE SD_Store_Version (
    version     INT NOT NULL PRIMARY KEY,
    appliedTime DATETIME NULL
);
INSERT INTO SD_Store_Version (version, appliedTime)
    SELECT 2, getdate() WHERE NOT EXISTS (SELECT 1 FROM SD_Store_Version WHERE version = 2);
