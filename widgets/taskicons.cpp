#include "widgets/taskicons.h"

#include "core/catalogue.h"
#include "widgets/imageload.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <memory>
#include <optional>

QList<QPixmap> loadTaskIcons(int width, int height) {
    // Kinds that share a file share one pixmap, so each file is read (and reported) once.
    QHash<QString, QPixmap> loaded;
    QList<QPixmap> icons;
    icons.reserve(INT_TASK_TYPE_COUNT);
    for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind) {
        const QString file = kindIconFile(kind);
        auto it = loaded.find(file);
        if (it == loaded.end())
            it = loaded.insert(file, loadImage(file, width, height));
        icons << it.value();
    }
    return icons;
}

namespace {

struct LazyPicture {
    QString file;
    QSize box;
    std::optional<QPixmap> pixmap;

    const QPixmap &get() {
        if (!pixmap)
            pixmap = loadImage(file, box.width(), box.height());
        return *pixmap;
    }
};

class OnDemandEngine : public QIconEngine {
public:
    explicit OnDemandEngine(std::shared_ptr<LazyPicture> picture) : m_picture(std::move(picture)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap pm = pixmap(rect.size(), mode, state);
        if (pm.isNull())
            return;
        QRect target(QPoint(), pm.size().scaled(rect.size(), Qt::KeepAspectRatio));
        if (pm.width() <= rect.width() && pm.height() <= rect.height())
            target.setSize(pm.size());
        target.moveCenter(rect.center());
        painter->drawPixmap(target, pm);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override {
        QPixmap pm = m_picture->get();
        if (pm.isNull())
            return pm;
        if (pm.width() > size.width() || pm.height() > size.height())
            pm = pm.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pm, &option);
            if (!generated.isNull())
                pm = generated;
        }
        return pm;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
        // The box, not the picture: asking must not read the file.
        return m_picture->pixmap ? m_picture->pixmap->size().boundedTo(size)
                                 : m_picture->box.boundedTo(size);
    }

    bool isNull() override { return m_picture->get().isNull(); }
    QIconEngine *clone() const override { return new OnDemandEngine(m_picture); }
    QString key() const override { return QStringLiteral("vellorin.ondemand"); }

private:
    std::shared_ptr<LazyPicture> m_picture;
};

QIcon onDemand(const std::shared_ptr<LazyPicture> &picture) {
    return QIcon(new OnDemandEngine(picture));
}

} // namespace

QIcon iconOnDemand(const QString &name, int width, int height) {
    return onDemand(std::make_shared<LazyPicture>(LazyPicture{name, QSize(width, height), {}}));
}

QList<QIcon> taskIconsOnDemand(int width, int height) {
    QHash<QString, std::shared_ptr<LazyPicture>> byFile;
    QList<QIcon> icons;
    icons.reserve(INT_TASK_TYPE_COUNT);
    for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind) {
        const QString file = kindIconFile(kind);
        std::shared_ptr<LazyPicture> &picture = byFile[file];
        if (!picture)
            picture = std::make_shared<LazyPicture>(LazyPicture{file, QSize(width, height), {}});
        icons << onDemand(picture);
    }
    return icons;
}
