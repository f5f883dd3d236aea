// Registers a window, applies its design and opens the library's window
// control list for it, the way an application that adopted Vellmark does.
// Argument: the store's connection string. Exit code 0 when all of it worked.
#include <vellmark/GetDllForm.h>
#include <vellmark/Runtime.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

namespace {

int fail(const char* what, const QString& why)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return fail("usage", QStringLiteral("package-host CONNECTION-STRING"));
    const QString connection = QString::fromLocal8Bit(argv[1]);
    const QString code = QStringLiteral("PKG_FORM");

    QWidget form;
    auto* edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("edt_Code"));
    edit->setGeometry(10, 12, 100, 22);
    const vellmark::RuntimeReport registered = vellmark::registerForm(&form, code, connection);
    if (!registered.ok || registered.added != QStringList{QStringLiteral("edt_Code")})
        return fail("registerForm", registered.error);
    edit->move(50, 50);
    const vellmark::RuntimeReport applied = vellmark::applyForm(&form, code, connection);
    if (!applied.ok || edit->pos() != QPoint(10, 12))
        return fail("applyForm", applied.error);

    // The control list is modal: close it as soon as it shows.
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            modal->close();
        }
    });
    closer.start(20);
    GetDllForm(&app, 0, dfkControlList, nullptr, u"tester", reinterpret_cast<const char16_t*>(connection.utf16()),
               u"控件列表", reinterpret_cast<const char16_t*>(code.utf16()), 0);
    if (shown != QStringLiteral("frmContainerCtrlList"))
        return fail("GetDllForm", QStringLiteral("the control list did not open (saw \"%1\")").arg(shown));
    std::puts("package host: register, apply and GetDllForm worked");
    return 0;
}
