// One table of tab order cases for the form layout designer and the host side,
// which must agree: rows of a window in the order they are built, each with its
// designer class and stored tabOrder (a null QVariant for none), and the tab
// order that results, as build indices.
#pragma once

#include <QList>
#include <QStringList>
#include <QTest>
#include <QVariantList>

namespace TTabOrderCases {

inline void addRows()
{
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QVariantList>("tabOrders");
    QTest::addColumn<QList<int>>("order");
    const QString edit = QStringLiteral("TEdit");
    QTest::newRow("positions as built") << QStringList{edit, edit, edit} << QVariantList{0, 1, 2} << QList<int>{0, 1, 2};
    QTest::newRow("positions reversed") << QStringList{edit, edit, edit} << QVariantList{2, 1, 0} << QList<int>{2, 1, 0};
    QTest::newRow("ties in build order") << QStringList{edit, edit, edit} << QVariantList{0, 0, 0} << QList<int>{0, 1, 2};
    QTest::newRow("gaps and beyond the end") << QStringList{edit, edit, edit} << QVariantList{5, 9, 0}
                                             << QList<int>{2, 0, 1};
    QTest::newRow("a negative value keeps its place") << QStringList{edit, edit, edit} << QVariantList{1, -1, 0}
                                                      << QList<int>{2, 1, 0};
    QTest::newRow("no value keeps its place") << QStringList{edit, edit, edit, edit}
                                              << QVariantList{2, QVariant(), 0, 1} << QList<int>{2, 1, 3, 0};
    QTest::newRow("a kind the designer does not number, by its value")
        << QStringList{edit, QStringLiteral("TcxMRUEdit"), edit} << QVariantList{1, 0, 2} << QList<int>{1, 0, 2};
    // Registered from the chain memNote, edtName, dteDate, cmbType, btnOk,
    // chkActive, rdoA, then designed as btnOk, rdoA, chkActive, memNote,
    // dteDate, cmbType, edtName.
    QTest::newRow("a registered window designed anew")
        << QStringList{QStringLiteral("TcxMemo"), edit, QStringLiteral("TDateTimePicker"), QStringLiteral("TComboBox"),
                       QStringLiteral("TButton"), QStringLiteral("TCheckBox"), QStringLiteral("TRadioButton")}
        << QVariantList{3, 6, 4, 5, 0, 2, 1} << QList<int>{4, 6, 5, 0, 2, 3, 1};
}

} // namespace TTabOrderCases
