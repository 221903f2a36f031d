#include "SvgIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

QImage RenderImage(QSvgRenderer& renderer, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return image;
}

class SvgIconEngine final : public QIconEngine {
public:
    SvgIconEngine(QString resource, std::shared_ptr<QSvgRenderer> renderer, QList<QSize> designSizes)
        : m_resource(std::move(resource)), m_renderer(std::move(renderer)), m_designSizes(std::move(designSizes)) {}

    QIconEngine* clone() const override { return new SvgIconEngine(m_resource, m_renderer, m_designSizes); }
    QString key() const override { return QStringLiteral("OrlentaSvgIconEngine"); }
    bool isNull() override { return !m_renderer->isValid(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return m_designSizes; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in device pixels, as QIcon::pixmap passes it for a device pixel ratio above 1.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        if (size.isEmpty() || !m_renderer->isValid()) return QPixmap();
        if (!(scale > 0)) scale = 1.0;
        // Kept in the application's pixmap cache, which goes with the application, so no pixmap of
        // ours outlives it; the engine keeps only the keys.
        QPixmap pixmap;
        Rendered* rendered = nullptr;
        for (Rendered& r : m_rendered) {
            if (r.size == size && r.mode == mode && r.scale == scale) rendered = &r;
        }
        if (rendered != nullptr && QPixmapCache::find(rendered->key, &pixmap)) return pixmap;
        pixmap = QPixmap::fromImage(RenderImage(*m_renderer, size));
        if (mode != QIcon::Normal) pixmap = Styled(mode, pixmap);
        pixmap.setDevicePixelRatio(scale);
        const QPixmapCache::Key key = QPixmapCache::insert(pixmap);
        if (rendered != nullptr) {
            rendered->key = key;
        } else {
            if (m_rendered.size() >= kKeptKeys) m_rendered.erase(m_rendered.begin());
            m_rendered.push_back({size, mode, scale, key});
        }
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // Rendered for the device's pixels, counting a scaled painter (print preview, zoom) too.
        const qreal dpr = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
        const qreal zoom = std::sqrt(std::abs(painter->worldTransform().determinant()));
        const qreal scale = dpr * (zoom > 0 ? zoom : 1.0);
        const QSize deviceSize = (QSizeF(rect.size()) * scale).toSize();
        const QPixmap pixmap = scaledPixmap(deviceSize, mode, state, scale);
        if (!pixmap.isNull()) painter->drawPixmap(rect, pixmap);
    }

private:
    // The disabled, active and selected looks as the style draws them for any icon.
    static QPixmap Styled(QIcon::Mode mode, const QPixmap& pixmap) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return pixmap;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }

    // Enough for every size a screen shows; a zooming painter asks for ever new ones.
    static constexpr size_t kKeptKeys = 16;

    struct Rendered {
        QSize size;
        QIcon::Mode mode;
        qreal scale;
        QPixmapCache::Key key;
    };

    QString m_resource;
    std::shared_ptr<QSvgRenderer> m_renderer;
    QList<QSize> m_designSizes;
    std::vector<Rendered> m_rendered;
};

}  // namespace

namespace SvgIcon {

QIcon Load(const QString& resource, const QList<QSize>& designSizes) {
    if (resource.isEmpty()) return QIcon();
    auto renderer = std::make_shared<QSvgRenderer>(resource);
    if (!renderer->isValid()) return QIcon();
    return QIcon(new SvgIconEngine(resource, std::move(renderer), designSizes));
}

QImage Render(const QString& resource, int size) {
    if (size < 1 || resource.isEmpty()) return QImage();
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return QImage();
    return RenderImage(renderer, QSize(size, size));
}

}  // namespace SvgIcon
