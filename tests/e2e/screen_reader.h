#pragma once

#include <sys/types.h>

#include <QDBusConnection>
#include <QString>
#include <QThread>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "x_display.h"

// One object of a program's accessibility tree: a window, a button, a label,
// a menu item.
struct Accessible {
    QString service;
    QString path;
    QString role;  // AT-SPI role names: "push button", "label", "dialog", ...
    QString name;  // a label's or a button's text, a window's title
    bool checked = false;
    ScreenRect extents;  // on the screen
};

// A top-level window the program shows, with everything showing in it.
struct AccessibleWindow {
    Accessible window;
    std::vector<Accessible> contents;
};

class AccessibilityBusService;

// Reads a program's windows the way a screen reader does: through the AT-SPI
// interfaces that Qt offers on D-Bus. It plays the desktop's accessibility
// service too (org.a11y.Bus on the session bus), telling programs to use the
// session bus itself for accessibility, so that nothing else has to run.
class ScreenReader {
  public:
    explicit ScreenReader(const std::string& busAddress);
    ~ScreenReader();

    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Looks for the accessibility tree of the program with this process id;
    // false until the program has put it on the bus.
    bool findApplication(pid_t pid);

    // The top-level windows that are showing, with their showing contents.
    std::vector<AccessibleWindow> showingWindows();

  private:
    struct Node {
        QString service;
        QString path;
    };

    std::vector<Node> children(const Node& node);
    std::optional<Accessible> describeIfShowing(const Node& node);
    void collect(const Node& node, int depth, std::vector<Accessible>& into);

    QDBusConnection m_client;
    QThread m_serviceThread;
    AccessibilityBusService* m_service = nullptr;
    QDBusConnection m_serviceConnection;
    std::optional<Node> m_application;
};
