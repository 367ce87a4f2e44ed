#include "screen_reader.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <stdexcept>

namespace {

constexpr int kCallTimeoutMs = 20000;
// Deep enough for window > client area > group box > radio button, and for
// menu bar > menu title > menu > item.
constexpr int kDeepestLevel = 8;

constexpr auto kAccessible = "org.a11y.atspi.Accessible";
constexpr auto kRootPath = "/org/a11y/atspi/accessible/root";

// Bits of the AT-SPI state set.
constexpr int kStateChecked = 4;
constexpr int kStateShowing = 25;

bool HasState(const QList<uint>& words, int state) {
    const auto word = static_cast<qsizetype>(state / 32);
    return word < words.size() && (words[word] & (1U << (state % 32))) != 0;
}

}  // namespace

// org.a11y.Bus as the desktop's accessibility service offers it: programs
// ask it where to put their accessibility trees.
class AccessibilityBusService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

  public:
    explicit AccessibilityBusService(QString address) : m_address(std::move(address)) {}

  public Q_SLOTS:
    QString GetAddress() const { return m_address; }

  private:
    QString m_address;
};

ScreenReader::ScreenReader(const std::string& busAddress)
    : m_client(QDBusConnection::connectToBus(QString::fromStdString(busAddress),
                                             QStringLiteral("turfwrath-e2e-reader"))),
      m_serviceConnection(QDBusConnection::connectToBus(QString::fromStdString(busAddress),
                                                        QStringLiteral("turfwrath-e2e-a11y"))) {
    if (!m_client.isConnected() || !m_serviceConnection.isConnected()) {
        throw std::runtime_error("cannot connect to the session bus " + busAddress);
    }
    // The service answers from a thread of its own: the test's thread is
    // busy waiting on the screen, and a program asks while it starts up.
    m_service = new AccessibilityBusService(QString::fromStdString(busAddress));
    m_service->moveToThread(&m_serviceThread);
    m_serviceThread.start();
    if (!m_serviceConnection.registerObject(QStringLiteral("/org/a11y/bus"), m_service,
                                            QDBusConnection::ExportAllSlots) ||
        !m_serviceConnection.registerService(QStringLiteral("org.a11y.Bus"))) {
        throw std::runtime_error("cannot offer org.a11y.Bus on the session bus");
    }
}

ScreenReader::~ScreenReader() {
    m_serviceConnection.unregisterService(QStringLiteral("org.a11y.Bus"));
    m_serviceConnection.unregisterObject(QStringLiteral("/org/a11y/bus"));
    m_serviceThread.quit();
    m_serviceThread.wait();
    delete m_service;
    QDBusConnection::disconnectFromBus(QStringLiteral("turfwrath-e2e-a11y"));
    QDBusConnection::disconnectFromBus(QStringLiteral("turfwrath-e2e-reader"));
}

bool ScreenReader::findApplication(pid_t pid) {
    if (m_application) {
        return true;
    }
    const QStringList names = m_client.interface()->registeredServiceNames().value();
    for (const QString& name : names) {
        if (!name.startsWith(QLatin1Char(':')) ||
            m_client.interface()->servicePid(name).value() != static_cast<uint>(pid)) {
            continue;
        }
        // A program has more than one connection; the tree is on one.
        QDBusMessage probe = QDBusMessage::createMethodCall(name, QLatin1String(kRootPath),
                                                            QLatin1String(kAccessible),
                                                            QStringLiteral("GetChildren"));
        if (m_client.call(probe, QDBus::Block, kCallTimeoutMs).type() ==
            QDBusMessage::ReplyMessage) {
            m_application = Node{name, QLatin1String(kRootPath)};
            return true;
        }
    }
    return false;
}

std::vector<ScreenReader::Node> ScreenReader::children(const Node& node) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        node.service, node.path, QLatin1String(kAccessible), QStringLiteral("GetChildren"));
    const QDBusMessage reply = m_client.call(call, QDBus::Block, kCallTimeoutMs);
    std::vector<Node> result;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return result;  // gone in the meantime
    }
    const auto list = qvariant_cast<QDBusArgument>(reply.arguments().constFirst());
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        result.push_back(Node{service, path.path()});
    }
    list.endArray();
    return result;
}

std::optional<Accessible> ScreenReader::describeIfShowing(const Node& node) {
    const auto ask = [&](const char* interface, const char* method, const QVariantList& args) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            node.service, node.path, QLatin1String(interface), QLatin1String(method));
        call.setArguments(args);
        return m_client.call(call, QDBus::Block, kCallTimeoutMs);
    };
    const QDBusMessage state = ask(kAccessible, "GetState", {});
    if (state.type() != QDBusMessage::ReplyMessage || state.arguments().isEmpty()) {
        return std::nullopt;
    }
    const auto words = qdbus_cast<QList<uint>>(state.arguments().constFirst());
    if (!HasState(words, kStateShowing)) {
        return std::nullopt;
    }
    Accessible object;
    object.service = node.service;
    object.path = node.path;
    object.checked = HasState(words, kStateChecked);
    const QDBusMessage role = ask(kAccessible, "GetRoleName", {});
    if (role.type() == QDBusMessage::ReplyMessage && !role.arguments().isEmpty()) {
        object.role = role.arguments().constFirst().toString();
    }
    const QDBusMessage name = ask("org.freedesktop.DBus.Properties", "Get",
                                  {QLatin1String(kAccessible), QStringLiteral("Name")});
    if (name.type() == QDBusMessage::ReplyMessage && !name.arguments().isEmpty()) {
        object.name =
            qvariant_cast<QDBusVariant>(name.arguments().constFirst()).variant().toString();
    }
    // Screen coordinates.
    const QDBusMessage extents = ask("org.a11y.atspi.Component", "GetExtents", {uint{0}});
    if (extents.type() == QDBusMessage::ReplyMessage && !extents.arguments().isEmpty()) {
        const auto box = qvariant_cast<QDBusArgument>(extents.arguments().constFirst());
        box.beginStructure();
        box >> object.extents.x >> object.extents.y >> object.extents.width >>
            object.extents.height;
        box.endStructure();
    }
    return object;
}

void ScreenReader::collect(const Node& node, int depth, std::vector<Accessible>& into) {
    if (depth > kDeepestLevel) {
        return;
    }
    for (const Node& child : children(node)) {
        if (auto object = describeIfShowing(child)) {
            into.push_back(*object);
            collect(child, depth + 1, into);
        }
    }
}

std::vector<AccessibleWindow> ScreenReader::showingWindows() {
    std::vector<AccessibleWindow> windows;
    if (!m_application) {
        return windows;
    }
    for (const Node& child : children(*m_application)) {
        if (auto window = describeIfShowing(child)) {
            AccessibleWindow entry{*window, {}};
            collect(child, 1, entry.contents);
            windows.push_back(std::move(entry));
        }
    }
    return windows;
}

#include "screen_reader.moc"
