#include "qt/app_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QMap>
#include <QPaintDevice>
#include <QPainter>
#include <QSet>
#include <QString>

#include "qt/build_config.h"

namespace {

// The resource holds the icon theme's folders: :/icons/16x16/apps/NAME.png and so on.
constexpr const char* kIconFolder = ":/icons";

// The icon files built into the program, each read only when its size is first asked for, not
// when it is added as with Qt's own file icon (docs/performance.md). Each size is the drawing
// made for it: asked for a size, the icon gives the smallest drawing at least as large, or the
// largest there is.
class BuiltInIconEngine final : public QIconEngine {
  public:
    explicit BuiltInIconEngine(QMap<int, QString> files) : m_files(std::move(files)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = bestSide(size);
        if (side == 0) {
            return {};
        }
        if (!m_read.contains(side)) {
            m_read.insert(side);
            m_icon.addFile(m_files.value(side), QSize(side, side));
        }
        // Of the files read so far, Qt's icon picks by the same rule, so it takes this one.
        return m_icon.pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = bestSide(size);
        QSize actual(side, side);
        if (side > size.width() || side > size.height()) {
            actual.scale(size, Qt::KeepAspectRatio);
        }
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (int side : m_files.keys()) {
                sizes.append(QSize(side, side));
            }
        }
        return sizes;
    }

    bool isNull() override { return m_files.isEmpty(); }
    QString key() const override { return QStringLiteral("TurfwrathBuiltInIcon"); }
    QIconEngine* clone() const override { return new BuiltInIconEngine(*this); }

  private:
    // By area, as Qt's file icon chooses: the smallest drawing that covers the size asked
    // for, or else the largest.
    int bestSide(const QSize& size) const {
        const qint64 wanted = qint64{size.width()} * size.height();
        int best = 0;
        for (int side : m_files.keys()) {  // in ascending order
            best = side;
            if (qint64{side} * side >= wanted) {
                break;
            }
        }
        return best;
    }

    QMap<int, QString> m_files;  // by side, in pixels
    QSet<int> m_read;
    QIcon m_icon;  // the files read so far
};

// The game's icon: the icon theme's once the game is installed (or a theme has one of its
// own), else the built-in one. Which of the two is settled only when the icon is first needed,
// as looking through the themes is slow (docs/performance.md). Asked for one of the built-in
// sizes it gives the built-in drawing of that size, as the theme's lookup is not exact
// (docs/packaging.md); the theme's icon serves every other size.
class TurfwrathIconEngine final : public QIconEngine {
  public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (builtIn().availableSizes(mode, state).contains(size)) {
            return builtIn().pixmap(size, 1.0, mode, state);
        }
        return resolved().pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        resolved().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    // The icon's own pixmaps are never larger than asked for: the one for this size has the
    // size the icon would draw.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return builtIn().availableSizes(mode, state);
    }

    QString iconName() override { return resolved().name(); }
    // There is always the built-in icon to fall back on.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("TurfwrathIcon"); }
    QIconEngine* clone() const override { return new TurfwrathIconEngine(*this); }

  private:
    QIcon& resolved() {
        if (!m_resolved) {
            m_resolved = true;
            const QIcon themed = QIcon::fromTheme(QString::fromUtf8(kTurfwrathAppId));
            m_icon = !themed.isNull() && !themed.availableSizes().isEmpty() ? themed : builtIn();
        }
        return m_icon;
    }

    QIcon& builtIn() {
        if (m_builtIn.isNull()) {
            m_builtIn = bundledTurfwrathIcon();
        }
        return m_builtIn;
    }

    QIcon m_builtIn;
    bool m_resolved = false;
    QIcon m_icon;
};

}  // namespace

QIcon bundledTurfwrathIcon() {
    QMap<int, QString> files;
    const QString fileName = QString::fromUtf8(kTurfwrathAppId) + QStringLiteral(".png");
    const QDir folder(QString::fromUtf8(kIconFolder));
    for (const QString& sizeFolder : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const int side = sizeFolder.section(QLatin1Char('x'), 0, 0).toInt();
        const QString path = folder.filePath(sizeFolder + QStringLiteral("/apps/") + fileName);
        if (side > 0 && QFileInfo::exists(path)) {
            files.insert(side, path);
        }
    }
    return QIcon(new BuiltInIconEngine(std::move(files)));
}

QIcon turfwrathIcon() {
    return QIcon(new TurfwrathIconEngine);
}
