// GTK's accessibility bridge under Qt's GTK3 platform theme (QT_QPA_PLATFORMTHEME=gtk3, the
// GNOME look): the theme starts GTK, and GTK starts its own bridge beside Qt's. Where the
// AT-SPI registry runs, the program is then registered twice (the second entry, GTK's, has no
// windows); where the session bus has no accessibility service, GTK's bridge warns on stderr.
// Shows a window with accessibility on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, as with a screen
// reader) in two processes, with and without NO_AT_BRIDGE=1, and counts both. Run on X
// (QT_QPA_PLATFORM=xcb) with a session bus.
#include <unistd.h>

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// The registry's entries that are this process, -1 where no registry answers.
int registrationsOfThisProcess() {
    const QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> address = QDBusConnection::sessionBus().call(ask);
    if (!address.isValid()) {
        return -1;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("reader"));
    const QDBusMessage children = bus.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("/org/a11y/atspi/accessible/root"),
        QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren")));
    if (children.type() != QDBusMessage::ReplyMessage || children.arguments().isEmpty()) {
        return -1;
    }
    int ours = 0;
    const auto list = qvariant_cast<QDBusArgument>(children.arguments().constFirst());
    list.beginArray();
    while (!list.atEnd()) {
        QString name;
        QDBusObjectPath path;
        list.beginStructure();
        list >> name >> path;
        list.endStructure();
        if (bus.interface()->servicePid(name).value() == static_cast<uint>(getpid())) {
            ++ours;
        }
    }
    list.endArray();
    return ours;
}

int showWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bridges"));
    window.resize(320, 240);
    window.show();
    QTimer::singleShot(2000, qApp, [] {
        std::printf("%d\n", registrationsOfThisProcess());
        QCoreApplication::quit();
    });
    return QApplication::exec();
}

struct Seen {
    int registrations = -1;
    int warnings = 0;
};

Seen showInAChild(bool gtkBridge) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    if (gtkBridge) {
        environment.remove(QStringLiteral("NO_AT_BRIDGE"));
    } else {
        environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("show")});
    child.waitForFinished(60000);
    Seen seen;
    bool ok = false;
    const int registrations = child.readAllStandardOutput().trimmed().toInt(&ok);
    seen.registrations = ok ? registrations : -1;
    for (const QByteArray& line : child.readAllStandardError().split('\n')) {
        if (line.contains("AT-SPI") || line.contains("atk-bridge") || line.contains("dbind")) {
            std::fprintf(stderr, "%s\n", line.constData());
            ++seen.warnings;
        }
    }
    return seen;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        return showWindow(argc, argv);
    }
    QCoreApplication app(argc, argv);
    const Seen with = showInAChild(true);
    const Seen without = showInAChild(false);
    const auto told = [](int registrations) {
        return registrations < 0 ? QStringLiteral("no registry")
                                 : QStringLiteral("%1 in the registry").arg(registrations);
    };
    std::printf(
        "under the GTK3 theme: %s and %d warning lines with GTK's bridge; %s and %d "
        "with NO_AT_BRIDGE=1\n",
        qPrintable(told(with.registrations)), with.warnings,
        qPrintable(told(without.registrations)), without.warnings);
    const bool needed =
        with.registrations > without.registrations || with.warnings > without.warnings;
    std::printf("%s on Qt %s\n", needed ? "still needed" : "no longer needed", qVersion());
    return needed ? 1 : 0;
}
