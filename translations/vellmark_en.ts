<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>GetDllForm</name>
    <message>
        <source>宿主程序没有多文档主窗口，无法打开此窗口。</source>
        <translation>The host application has no MDI main window, so this window cannot be opened.</translation>
    </message>
</context>
<context>
    <name>TBatchUpdateModel</name>
    <message>
        <source>无法更新没有 %1 的记录</source>
        <translation>Cannot update a record without %1</translation>
    </message>
</context>
<context>
    <name>TClientTable</name>
    <message>
        <source>字段名重复：%1</source>
        <translation>Duplicate field name: %1</translation>
    </message>
    <message>
        <source>字段 %1 不能接受值 %2</source>
        <translation>Field %1 cannot take the value %2</translation>
    </message>
</context>
<context>
    <name>TControlListColumns</name>
    <message>
        <source>选</source>
        <translation>Sel</translation>
    </message>
    <message>
        <source>控件原默认显示名称</source>
        <translation>Original default caption</translation>
    </message>
    <message>
        <source>当前显示名称</source>
        <translation>Current caption</translation>
    </message>
    <message>
        <source>控件名称</source>
        <translation>Control name</translation>
    </message>
    <message>
        <source>固定</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>控件类型</source>
        <translation>Control type</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>默认值</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Tab顺序</source>
        <translation>Tab order</translation>
    </message>
    <message>
        <source>新增列</source>
        <translation>Added</translation>
    </message>
    <message>
        <source>数据初始sql</source>
        <translation>Initial data SQL</translation>
    </message>
</context>
<context>
    <name>TDesignHistoryPanel</name>
    <message>
        <source>历史</source>
        <translation>History</translation>
    </message>
    <message>
        <source>撤回此次修改</source>
        <translation>Revert this revision</translation>
    </message>
    <message>
        <source>撤回此项修改</source>
        <translation>Revert this change</translation>
    </message>
    <message>
        <source>读取修改历史失败：%1</source>
        <translation>Reading the history failed: %1</translation>
    </message>
    <message>
        <source>此设计还没有修改历史</source>
        <translation>This design has no history yet</translation>
    </message>
    <message>
        <source>请先选择一次修改</source>
        <translation>Choose a revision first</translation>
    </message>
    <message>
        <source>这次修改中没有可以在设计器中撤回的内容</source>
        <translation>Nothing in this revision can be reverted in the designer</translation>
    </message>
    <message>
        <source>把这次修改的所有内容恢复为修改前的值，保存设计后生效</source>
        <translation>Give everything this revision changed its value from before it; saving the design writes it</translation>
    </message>
    <message>
        <source>请先选择一项修改</source>
        <translation>Choose a change first</translation>
    </message>
    <message>
        <source>把所选的一项恢复为修改前的值，保存设计后生效</source>
        <translation>Give the chosen change its value from before it; saving the design writes it</translation>
    </message>
    <message numerus="yes">
        <source>有 %n 项不能在设计器中撤回，未作改动</source>
        <translation>
            <numerusform>%n change cannot be reverted in the designer and was left as it is</numerusform>
            <numerusform>%n changes cannot be reverted in the designer and were left as they are</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TGridDesignColumns</name>
    <message>
        <source>选</source>
        <translation>Sel</translation>
    </message>
    <message>
        <source>设计显示名称</source>
        <translation>Design caption</translation>
    </message>
    <message>
        <source>字段名称</source>
        <translation>Field name</translation>
    </message>
    <message>
        <source>当前显示名称</source>
        <translation>Current caption</translation>
    </message>
    <message>
        <source>固定</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>字段值</source>
        <translation>Field value</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Visible</translation>
    </message>
    <message>
        <source>新增列</source>
        <translation>Added</translation>
    </message>
    <message>
        <source>隐藏设计</source>
        <translation>Hidden in design</translation>
    </message>
    <message>
        <source>顺序</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>固定列</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>只读</source>
        <translation>No edit</translation>
    </message>
    <message>
        <source>必输列</source>
        <translation>Required</translation>
    </message>
    <message>
        <source>脚注</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>查询条件</source>
        <translation>In query</translation>
    </message>
    <message>
        <source>查询控件类型</source>
        <translation>Query control</translation>
    </message>
    <message>
        <source>查询排序</source>
        <translation>Query order</translation>
    </message>
    <message>
        <source>控件初始数据SQL</source>
        <translation>Control initial data SQL</translation>
    </message>
    <message>
        <source>字段名</source>
        <translation>Field name</translation>
    </message>
    <message>
        <source>显示名称</source>
        <translation>Caption</translation>
    </message>
</context>
<context>
    <name>TGridHeaderMenu</name>
    <message>
        <source>升序排序</source>
        <translation>Sort Ascending</translation>
    </message>
    <message>
        <source>降序排序</source>
        <translation>Sort Descending</translation>
    </message>
    <message>
        <source>清除排序</source>
        <translation>Clear Sorting</translation>
    </message>
    <message>
        <source>最佳宽度</source>
        <translation>Best Fit</translation>
    </message>
    <message>
        <source>列选择</source>
        <translation>Column Chooser</translation>
    </message>
</context>
<context>
    <name>TGridLayout</name>
    <message>
        <source>无法读取表格格式文件：%1</source>
        <translation>Cannot read the grid layout file: %1</translation>
    </message>
    <message>
        <source>表格格式文件不是普通文件，未读取：%1</source>
        <translation>The grid layout file is not a regular file and was not read: %1</translation>
    </message>
    <message>
        <source>表格格式文件过大，未读取：%1</source>
        <translation>The grid layout file is too large and was not read: %1</translation>
    </message>
    <message>
        <source>表格格式文件内容无效：%1</source>
        <translation>The grid layout file is not valid: %1</translation>
    </message>
    <message>
        <source>表格格式名称无效：%1</source>
        <translation>Invalid grid layout name: %1</translation>
    </message>
    <message>
        <source>无法创建文件夹：%1</source>
        <translation>Cannot create the folder: %1</translation>
    </message>
    <message>
        <source>无法写入表格格式文件：%1</source>
        <translation>Cannot write the grid layout file: %1</translation>
    </message>
</context>
<context>
    <name>THiddenControlsList</name>
    <message>
        <source>隐藏的控件（双击显示）</source>
        <translation>Hidden controls (double-click to show)</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>TMsgBox</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>数据库操作失败！</source>
        <translation>Database operation failed!</translation>
    </message>
    <message>
        <source>提示信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>警告信息</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TOpenFailure</name>
    <message>
        <source>无法连接到设计库服务器：服务器没有运行、主机名或端口有误，或网络不通</source>
        <translation>Cannot reach the design store's server: it is not running, the host name or port is wrong, or the network is down</translation>
    </message>
    <message>
        <source>设计库服务器拒绝登录：用户名或密码错误</source>
        <translation>The design store's server refused the sign-in: wrong user name or password</translation>
    </message>
    <message>
        <source>设计库服务器上没有数据库 %1</source>
        <translation>The design store's server has no database %1</translation>
    </message>
    <message>
        <source>无法打开设计库（原因见设计库日志 vellmark.store）</source>
        <translation>Cannot open the design store (the reason is in the store log vellmark.store)</translation>
    </message>
    <message>
        <source>没有安装连接设计库所需的驱动程序 %1</source>
        <translation>The driver needed to reach the design store is not installed: %1</translation>
    </message>
    <message>
        <source>设计库文件不存在：%1</source>
        <translation>There is no design store file at %1</translation>
    </message>
</context>
<context>
    <name>TRevisionChangesModel</name>
    <message>
        <source>（空）</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>新增：%1</source>
        <translation>added: %1</translation>
    </message>
    <message>
        <source>删除：%1</source>
        <translation>removed: %1</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>控件/列</source>
        <translation>Control/column</translation>
    </message>
    <message>
        <source>字段</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>修改前 → 修改后</source>
        <translation>Before → after</translation>
    </message>
    <message>
        <source>不能撤回的原因</source>
        <translation>Why it cannot be reverted</translation>
    </message>
</context>
<context>
    <name>TRevisionListModel</name>
    <message>
        <source>修改人</source>
        <translation>User</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>修改内容</source>
        <translation>Summary</translation>
    </message>
</context>
<context>
    <name>TSession</name>
    <message>
        <source>数据库连接失败！</source>
        <translation>Database connection failed!</translation>
    </message>
</context>
<context>
    <name>TStoreConnection</name>
    <message>
        <source>无法读取设计库文件：%1</source>
        <translation>Cannot read the design store file: %1</translation>
    </message>
    <message>
        <source>不是设计库：%1</source>
        <translation>Not a design store: %1</translation>
    </message>
    <message>
        <source>连接字符串没有指明 ODBC 驱动程序（Driver=）</source>
        <translation>The connection string names no ODBC driver (Driver=)</translation>
    </message>
    <message>
        <source>连接字符串没有指明设计库文件（Data Source=）</source>
        <translation>The connection string names no design store file (Data Source=)</translation>
    </message>
    <message>
        <source>连接字符串没有指明已知的设计库类型（Provider=）</source>
        <translation>The connection string names no known kind of design store (Provider=)</translation>
    </message>
</context>
<context>
    <name>TStoreReason</name>
    <message>
        <source>数据库语句执行失败</source>
        <translation>The database statement failed</translation>
    </message>
    <message>
        <source>数据库语句执行失败：%1</source>
        <translation>The database statement failed: %1</translation>
    </message>
    <message>
        <source>设计库正忙：另一个用户或程序正在写入，请稍后再试</source>
        <translation>The design store is busy: another user or program is writing to it. Please try again later</translation>
    </message>
    <message>
        <source>设计库是只读的，无法写入</source>
        <translation>The design store is read-only and cannot be written</translation>
    </message>
    <message>
        <source>设计库文件已被删除、移走或替换，修改没有写入</source>
        <translation>The design store file was deleted, moved or replaced; the changes were not written</translation>
    </message>
    <message>
        <source>设计库文件已损坏，或不是设计库</source>
        <translation>The design store file is damaged, or is not a design store</translation>
    </message>
    <message>
        <source>无法读写设计库文件（磁盘已满或没有权限）</source>
        <translation>Cannot read or write the design store file (the disk is full or access is denied)</translation>
    </message>
    <message>
        <source>与设计库的连接已断开</source>
        <translation>The connection to the design store was lost</translation>
    </message>
    <message>
        <source>语句执行超时或已被取消</source>
        <translation>The statement timed out or was cancelled</translation>
    </message>
    <message>
        <source>语句含有不允许的操作</source>
        <translation>The statement contains an operation that is not allowed</translation>
    </message>
    <message>
        <source>数据表</source>
        <translation>table</translation>
    </message>
    <message>
        <source>字段</source>
        <translation>column</translation>
    </message>
    <message>
        <source>设计库缺少需要的%1</source>
        <translation>The design store lacks a required %1</translation>
    </message>
    <message>
        <source>设计库缺少%1 %2</source>
        <translation>The design store lacks the %1 %2</translation>
    </message>
    <message>
        <source>要修改的记录已不在设计库中，可能已被其他用户删除</source>
        <translation>The row to be changed is no longer in the design store; another user may have deleted it</translation>
    </message>
    <message>
        <source>写入时与设计库的连接断开，修改可能没有写入</source>
        <translation>The connection to the design store was lost while writing; the changes may not have been written</translation>
    </message>
</context>
<context>
    <name>TStoreSchema</name>
    <message>
        <source>设计库缺少数据表 %1，无法使用</source>
        <translation>The design store lacks the table %1 and cannot be used</translation>
    </message>
    <message>
        <source>设计库的数据表 %1 缺少字段 %2，无法使用</source>
        <translation>The table %1 of the design store lacks the column %2 and cannot be used</translation>
    </message>
</context>
<context>
    <name>TStoreVersion</name>
    <message>
        <source>设计库中没有设计表。请管理员运行 vellmark-store init 建立设计库。</source>
        <translation>The design store holds no design tables. Ask your administrator to run vellmark-store init to create it.</translation>
    </message>
    <message>
        <source>设计库的版本为 %1，比本程序需要的版本 %2 新。请使用与设计库相配的新版本程序。</source>
        <translation>The design store is at version %1, newer than version %2 that this program needs. Use the newer release that matches the store.</translation>
    </message>
    <message>
        <source>设计库的版本为 %1，本程序需要版本 %2。请管理员运行 vellmark-store upgrade 升级设计库。</source>
        <translation>The design store is at version %1; this program needs version %2. Ask your administrator to run vellmark-store upgrade to upgrade it.</translation>
    </message>
</context>
<context>
    <name>TTrialProgress</name>
    <message>
        <source>正在执行测试语句，请稍候……</source>
        <translation>Running the test statement, please wait…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示信息</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>TfrmContainerCtrlList</name>
    <message>
        <source>窗口控件列表</source>
        <translation>Window Control List</translation>
    </message>
    <message>
        <source>控件名称</source>
        <translation>Control name</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>保存设置</source>
        <translation>Save Settings</translation>
    </message>
    <message>
        <source>启用未使用字段</source>
        <translation>Enable Unused Field</translation>
    </message>
    <message>
        <source>停用使用列</source>
        <translation>Disable Used Columns</translation>
    </message>
    <message>
        <source>清除所有配置列</source>
        <translation>Clear All Configured Columns</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TfrmContrlSet</name>
    <message>
        <source>控件设置</source>
        <translation>Control Settings</translation>
    </message>
    <message>
        <source>保存设置</source>
        <translation>Save Settings</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>控件名称</source>
        <translation>Control name</translation>
    </message>
    <message>
        <source>控件类型</source>
        <translation>Control type</translation>
    </message>
    <message>
        <source>表字段</source>
        <translation>Table field</translation>
    </message>
    <message>
        <source>验证类型</source>
        <translation>Validation</translation>
    </message>
    <message>
        <source>Tab键序次</source>
        <translation>Tab order</translation>
    </message>
    <message>
        <source>显示标签名称</source>
        <translation>Label caption</translation>
    </message>
    <message>
        <source>初始默认值</source>
        <translation>Initial default value</translation>
    </message>
    <message>
        <source>初始化数据SQL</source>
        <translation>Initial data SQL</translation>
    </message>
    <message>
        <source>测试数据</source>
        <translation>Test Data</translation>
    </message>
    <message>
        <source>非空验证</source>
        <translation>Must not be empty</translation>
    </message>
    <message>
        <source>大于零验证</source>
        <translation>Must be greater than zero</translation>
    </message>
    <message>
        <source>控件名称(附加)</source>
        <translation>Control name (additional)</translation>
    </message>
    <message>
        <source>请输入SQL语句！</source>
        <translation>Please enter an SQL statement!</translation>
    </message>
    <message>
        <source>错误的SQL语法!</source>
        <translation>Wrong SQL syntax!</translation>
    </message>
    <message>
        <source>SQL语法测试成功!</source>
        <translation>The SQL syntax test succeeded!</translation>
    </message>
    <message>
        <source>SQL语法测试错误!</source>
        <translation>The SQL syntax test failed!</translation>
    </message>
    <message>
        <source>测试语句执行超时，已停止!</source>
        <translation>The test statement timed out and was stopped!</translation>
    </message>
    <message>
        <source>测试语句已取消!</source>
        <translation>The test statement was cancelled!</translation>
    </message>
    <message>
        <source>保存时发生错误!</source>
        <translation>An error occurred while saving!</translation>
    </message>
</context>
<context>
    <name>TfrmDesignForm</name>
    <message>
        <source>窗口界面自定义</source>
        <translation>Customise Window Layout</translation>
    </message>
    <message>
        <source>开始设计</source>
        <translation>Start Design</translation>
    </message>
    <message>
        <source>保存设计</source>
        <translation>Save Design</translation>
    </message>
    <message>
        <source>放弃设计</source>
        <translation>Discard Design</translation>
    </message>
    <message>
        <source>显示隐藏控件</source>
        <translation>Unhide</translation>
    </message>
    <message>
        <source>隐藏控件</source>
        <translation>Hide Control</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>当前标签</source>
        <translation>Current label</translation>
    </message>
    <message>
        <source>Left：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>Top：</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>Width：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Height：</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>网格：</source>
        <translation>Grid:</translation>
    </message>
    <message>
        <source>网格的间距（像素）</source>
        <translation>Spacing of the grid, in pixels</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Align Lefts</translation>
    </message>
    <message>
        <source>与第一个选中的控件左边对齐</source>
        <translation>Line up the left edges with the first selected control</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Align Rights</translation>
    </message>
    <message>
        <source>与第一个选中的控件右边对齐</source>
        <translation>Line up the right edges with the first selected control</translation>
    </message>
    <message>
        <source>顶端对齐</source>
        <translation>Align Tops</translation>
    </message>
    <message>
        <source>与第一个选中的控件顶端对齐</source>
        <translation>Line up the top edges with the first selected control</translation>
    </message>
    <message>
        <source>底端对齐</source>
        <translation>Align Bottoms</translation>
    </message>
    <message>
        <source>与第一个选中的控件底端对齐</source>
        <translation>Line up the bottom edges with the first selected control</translation>
    </message>
    <message>
        <source>水平居中对齐</source>
        <translation>Align Centres</translation>
    </message>
    <message>
        <source>与第一个选中的控件水平居中对齐</source>
        <translation>Line up the horizontal centres with the first selected control</translation>
    </message>
    <message>
        <source>垂直居中对齐</source>
        <translation>Align Middles</translation>
    </message>
    <message>
        <source>与第一个选中的控件垂直居中对齐</source>
        <translation>Line up the vertical centres with the first selected control</translation>
    </message>
    <message>
        <source>水平等距分布</source>
        <translation>Space Across Evenly</translation>
    </message>
    <message>
        <source>左右两端的控件不动，其余控件水平等距排列</source>
        <translation>Keep the leftmost and rightmost controls and space the others evenly between them</translation>
    </message>
    <message>
        <source>垂直等距分布</source>
        <translation>Space Down Evenly</translation>
    </message>
    <message>
        <source>上下两端的控件不动，其余控件垂直等距排列</source>
        <translation>Keep the topmost and bottommost controls and space the others evenly between them</translation>
    </message>
    <message>
        <source>相同宽度</source>
        <translation>Same Width</translation>
    </message>
    <message>
        <source>与第一个选中的控件宽度相同</source>
        <translation>Make as wide as the first selected control</translation>
    </message>
    <message>
        <source>相同高度</source>
        <translation>Same Height</translation>
    </message>
    <message>
        <source>与第一个选中的控件高度相同</source>
        <translation>Make as high as the first selected control</translation>
    </message>
    <message>
        <source>相同大小</source>
        <translation>Same Size</translation>
    </message>
    <message>
        <source>与第一个选中的控件大小相同</source>
        <translation>Make the same size as the first selected control</translation>
    </message>
    <message>
        <source>对齐网格</source>
        <translation>Snap to Grid</translation>
    </message>
    <message>
        <source>拖动和调整大小时对齐网格（按住 Alt 键时不对齐）</source>
        <translation>Snap to the grid when dragging and sizing (hold Alt not to)</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>修改标签</source>
        <translation>Change Caption</translation>
    </message>
    <message>
        <source>撤销：%1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>重做：%1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>微调</source>
        <translation>Nudge</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>输入位置</source>
        <translation>Typed Position</translation>
    </message>
    <message>
        <source>Tab顺序</source>
        <translation>Tab Order</translation>
    </message>
    <message>
        <source>依次单击控件，设置按Tab键时的顺序</source>
        <translation>Click the controls in turn to set the order in which Tab reaches them</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>恢复窗口默认</source>
        <translation>Restore Window</translation>
    </message>
    <message>
        <source>设置Tab顺序</source>
        <translation>Set tab order</translation>
    </message>
    <message>
        <source>设计库中没有默认布局表 SD_FormControl_Default，无法恢复默认</source>
        <translation>The design store has no table of defaults (SD_FormControl_Default): nothing can be restored</translation>
    </message>
    <message>
        <source>读取默认布局失败，无法恢复默认</source>
        <translation>The defaults could not be read: nothing can be restored</translation>
    </message>
    <message>
        <source>宿主程序没有登记此窗口的默认布局，无法恢复默认</source>
        <translation>The host application has registered no defaults for this window: nothing can be restored</translation>
    </message>
    <message>
        <source>开始设计后才能恢复默认</source>
        <translation>Defaults can be restored once design has started</translation>
    </message>
    <message>
        <source>把整个窗口恢复为宿主程序登记的默认布局</source>
        <translation>Restore the whole window to the layout the host application registered</translation>
    </message>
    <message>
        <source>请先选择要恢复默认的控件</source>
        <translation>Select the controls to restore first</translation>
    </message>
    <message>
        <source>宿主程序没有登记所选控件的默认布局，无法恢复默认</source>
        <translation>The host application has registered no defaults for the selected controls: they cannot be restored</translation>
    </message>
    <message>
        <source>把所选控件恢复为宿主程序登记的默认位置、大小、显示状态和标题</source>
        <translation>Restore the selected controls to the position, size, visibility and caption the host application registered</translation>
    </message>
    <message>
        <source>数据库连接失败！</source>
        <translation>Database connection failed!</translation>
    </message>
    <message>
        <source>“%1”不是有效的控件名称。</source>
        <translation>“%1” is not a valid control name.</translation>
    </message>
    <message>
        <source>必填字段不能隐藏!</source>
        <translation>A required field cannot be hidden!</translation>
    </message>
    <message>
        <source>此字段不能隐藏!</source>
        <translation>This field cannot be hidden!</translation>
    </message>
    <message>
        <source>必填字段不能隐藏！</source>
        <translation>A required field cannot be hidden!</translation>
    </message>
    <message>
        <source>您还未保存设计，是否保存设计?</source>
        <translation>The design has not been saved. Save it now?</translation>
    </message>
    <message>
        <source>保存设计失败!</source>
        <translation>Saving the design failed!</translation>
    </message>
    <message>
        <source>设计仍未保存，可以再次保存或放弃设计。</source>
        <translation>The design is still unsaved; you can save it again or discard it.</translation>
    </message>
    <message>
        <source>其他用户正在同时修改此窗口的设计，请稍后再试</source>
        <translation>Other users are changing the design of this window at the same time. Please try again later</translation>
    </message>
    <message>
        <source>确定：保留您的修改；取消：保留%1的修改。</source>
        <translation>OK: keep your changes; Cancel: keep %1&apos;s changes.</translation>
    </message>
    <message>
        <source>其他用户</source>
        <translation>the other user</translation>
    </message>
    <message>
        <source>%1 %2 保存了此窗口的设计</source>
        <translation>%1 saved this window&apos;s design at %2</translation>
    </message>
    <message>
        <source>设计区高度</source>
        <translation>design area height</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>其他用户在您打开此窗口之后修改了以下控件，您也修改过：%1。
</source>
        <translation>Another user changed the following controls after you opened this window, and you changed them too: %1.
</translation>
    </message>
    <message>
        <source>%1已于%2保存了此窗口的设计，以下控件您也修改过：%3。
</source>
        <translation>%1 saved the design of this window at %2, and you changed these controls too: %3.
</translation>
    </message>
    <message>
        <source>隐藏控件失败!</source>
        <translation>Hiding the control failed!</translation>
    </message>
    <message>
        <source>显示控件失败!</source>
        <translation>Showing the control failed!</translation>
    </message>
    <message>
        <source>更新控件标签失败!</source>
        <translation>Changing the control caption failed!</translation>
    </message>
    <message>
        <source>显示状态</source>
        <translation>visibility</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>caption</translation>
    </message>
    <message>
        <source>其他用户在您打开此窗口之后修改了控件“%1”的%2。
</source>
        <translation>Another user changed the %2 of control “%1” after you opened this window.
</translation>
    </message>
    <message>
        <source>以下控件行的名称相同（不区分大小写），保存时无法区分，这些控件不显示、不保存：%1。请在设计库中删除多余的行或为其改名，然后重新打开此窗口。</source>
        <translation>These control rows have the same name (ignoring case) and cannot be told apart when saving, so they are neither shown nor saved: %1. Delete or rename the extra rows in the design store, then open this window again.</translation>
    </message>
    <message>
        <source>移到最前</source>
        <translation>Bring to front</translation>
    </message>
    <message>
        <source>移到最后</source>
        <translation>Send to back</translation>
    </message>
    <message>
        <source>“%1”（%2，id %3）</source>
        <translation>“%1” (%2, id %3)</translation>
    </message>
    <message>
        <source>“%1”（%2）</source>
        <translation>“%1” (%2)</translation>
    </message>
    <message>
        <source>历史</source>
        <translation>History</translation>
    </message>
    <message>
        <source>这个窗口布局的修改历史：谁在何时改了什么，并可撤回</source>
        <translation>The history of this window&apos;s layout: who changed what and when, with revert</translation>
    </message>
    <message>
        <source>开始设计后才能撤回修改</source>
        <translation>Start designing to revert changes</translation>
    </message>
    <message>
        <source>这项修改属于另一个设计 %1</source>
        <translation>This change belongs to another design, %1</translation>
    </message>
    <message>
        <source>设计区的高度不能在此撤回，请拖动分隔条调整</source>
        <translation>The design area&apos;s height cannot be reverted here; drag the splitter instead</translation>
    </message>
    <message>
        <source>设计器不修改窗口的这个字段</source>
        <translation>The designer does not edit this field of the window</translation>
    </message>
    <message>
        <source>设计器不修改表 %1</source>
        <translation>The designer does not edit table %1</translation>
    </message>
    <message>
        <source>这个控件是这次修改新增的，设计器不能删除它</source>
        <translation>This revision added the control; the designer cannot remove it</translation>
    </message>
    <message>
        <source>这个控件被这次修改删除了，设计器不能恢复它</source>
        <translation>This revision removed the control; the designer cannot bring it back</translation>
    </message>
    <message>
        <source>设计中没有这个控件</source>
        <translation>The design has no such control</translation>
    </message>
    <message>
        <source>这个控件已在本次设计中删除</source>
        <translation>The control was deleted in this design session</translation>
    </message>
    <message>
        <source>设计器不修改这个字段</source>
        <translation>The designer does not edit this field</translation>
    </message>
    <message>
        <source>这类控件的这个字段不由设计器修改</source>
        <translation>The designer does not edit this field on this kind of control</translation>
    </message>
    <message>
        <source>修改前没有值，不能撤回</source>
        <translation>There was no value before, so it cannot be reverted</translation>
    </message>
    <message>
        <source>这个控件必须显示，不能隐藏</source>
        <translation>This control must be shown and cannot be hidden</translation>
    </message>
</context>
<context>
    <name>TfrmFormGridDesign</name>
    <message>
        <source>表格设计</source>
        <translation>Grid Design</translation>
    </message>
    <message>
        <source>表格名称</source>
        <translation>Grid name</translation>
    </message>
    <message>
        <source>是否查询表格</source>
        <translation>Query grid</translation>
    </message>
    <message>
        <source>新存储过程名称</source>
        <translation>New stored procedure name</translation>
    </message>
    <message>
        <source>添加存储参数</source>
        <translation>Procedure parameters</translation>
    </message>
    <message>
        <source>@参数名|控件名,
@参数名|$$变量名,
@参数名=字符串值,</source>
        <translation>@parameter|control name,
@parameter|$$variable name,
@parameter=string value,</translation>
    </message>
    <message>
        <source>未启用字段</source>
        <translation>Unused fields</translation>
    </message>
    <message>
        <source>保存设置</source>
        <translation>Save Settings</translation>
    </message>
    <message>
        <source>启用未使用字段</source>
        <translation>Enable Unused Field</translation>
    </message>
    <message>
        <source>停用使用列</source>
        <translation>Disable Used Columns</translation>
    </message>
    <message>
        <source>清除所有配置列</source>
        <translation>Clear All Configured Columns</translation>
    </message>
    <message>
        <source>保存格式</source>
        <translation>Save Layout</translation>
    </message>
    <message>
        <source>获取未起用字段名称</source>
        <translation>Get Unused Field Captions</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>确定要启用未使用列码?</source>
        <translation>Enable the unused column?</translation>
    </message>
    <message>
        <source>操作时发生错误!</source>
        <translation>An error occurred during the operation!</translation>
    </message>
    <message>
        <source>请先选择记录!</source>
        <translation>Please select records first!</translation>
    </message>
    <message>
        <source>确定要停用选择的列记录吗?</source>
        <translation>Disable the selected column records?</translation>
    </message>
    <message>
        <source>停用列记录时发生错误!</source>
        <translation>An error occurred while disabling the column records!</translation>
    </message>
    <message>
        <source>警告，清除所有列记录后,表格列将恢复至原开发模式?</source>
        <translation>Warning: once all column records are cleared, the grid columns return to their original development layout. Continue?</translation>
    </message>
    <message>
        <source>清除所有列记录时发生错误!</source>
        <translation>An error occurred while clearing all column records!</translation>
    </message>
    <message>
        <source>表格名称不能为空!</source>
        <translation>The grid name must not be empty!</translation>
    </message>
    <message>
        <source>确定要保存当前修改吗?</source>
        <translation>Save the current changes?</translation>
    </message>
    <message>
        <source>其他用户在您打开此窗口之后修改了以下列，您也修改过：%1。
确定：保留您的修改；取消：保留其他用户的修改。</source>
        <translation>Another user changed the following columns after you opened this window, and you changed them too: %1.
OK: keep your changes; Cancel: keep the other user&apos;s changes.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>保存信息时发生错误</source>
        <translation>An error occurred while saving</translation>
    </message>
    <message>
        <source>修改仍未保存，可以再次保存。</source>
        <translation>The changes are still unsaved; you can save them again.</translation>
    </message>
    <message>
        <source>您还未保存设置，是否保存设置?</source>
        <translation>You have not saved the settings. Save them?</translation>
    </message>
    <message>
        <source>设计库中此表格有重复的列名：%1。
请管理员运行 vellmark-store check 列出重复的记录，再运行 vellmark-store upgrade --keep-newest 每个列名只保留最新的一条记录。</source>
        <translation>This grid has duplicate column names in the design store: %1.
Ask the administrator to list the duplicate rows with vellmark-store check and then to keep the newest row of each column name with vellmark-store upgrade --keep-newest.</translation>
    </message>
    <message>
        <source>%1已于%2保存了此表格的设计，以下列您也修改过：%3。
</source>
        <translation>%1 saved the design of this grid at %2, and you changed these columns too: %3.
</translation>
    </message>
    <message>
        <source>确定：保留您的修改；取消：保留%1的修改。</source>
        <translation>OK: keep your changes; Cancel: keep %1&apos;s changes.</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>历史</source>
        <translation>History</translation>
    </message>
    <message>
        <source>这个表格设计的修改历史：谁在何时改了什么，并可撤回</source>
        <translation>The change history of this grid design: who changed what and when, with revert</translation>
    </message>
    <message>
        <source>撤销：%1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>重做：%1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>表格的列读出后才能撤回修改</source>
        <translation>Changes can be reverted once the grid&apos;s columns have been read</translation>
    </message>
    <message>
        <source>这项修改属于另一个设计 %1</source>
        <translation>This change belongs to another design, %1</translation>
    </message>
    <message>
        <source>设计器不修改表 %1</source>
        <translation>The designer does not edit table %1</translation>
    </message>
    <message>
        <source>这一列是这次修改新增的，设计器不能删除它</source>
        <translation>This revision added the column; the designer cannot remove it</translation>
    </message>
    <message>
        <source>这一列被这次修改删除了，设计器不能恢复它</source>
        <translation>This revision removed the column; the designer cannot restore it</translation>
    </message>
    <message>
        <source>启用和停用已写入设计库，请用“启用未使用字段”或“停用使用列”</source>
        <translation>Enabling and disabling are written to the design store at once; use “Enable Unused Field” or “Disable Used Columns”</translation>
    </message>
    <message>
        <source>表格中已没有这一列（已停用或已删除）</source>
        <translation>The grid no longer has this column (disabled or removed)</translation>
    </message>
    <message>
        <source>表格中有多列名为 %1，不能确定撤回哪一列</source>
        <translation>The grid has several columns named %1; which one to revert is unclear</translation>
    </message>
    <message>
        <source>设计器不修改这个字段</source>
        <translation>The designer does not edit this field</translation>
    </message>
    <message>
        <source>修改前的值不能放入这个字段</source>
        <translation>The value from before the change does not fit this field</translation>
    </message>
</context>
<context>
    <name>TfrmMdyCaption</name>
    <message>
        <source>修改标签名称</source>
        <translation>Change Label Caption</translation>
    </message>
    <message>
        <source>标签名称</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>标签名称不能为空?</source>
        <translation>The label caption must not be empty.</translation>
    </message>
</context>
</TS>
