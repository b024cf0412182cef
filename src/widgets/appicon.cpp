#include "appicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace {

// The icon's pictures, each read when a size is first drawn. QIcon's own
// engine decodes every file as it is added: six PNGs at the start of the
// editor, for a window that an offscreen run or a Wayland dock never draws
// at most sizes.
class IconFiles : public QIconEngine
{
public:
    explicit IconFiles(const QMap<int, QString> &files)
        : m_files(files)
    {
    }

    QIconEngine *clone() const override { return new IconFiles(m_files); }
    QString key() const override { return QStringLiteral("KurumiIconFiles"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : m_files.keys())
            sizes.append(QSize(side, side));
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = fileSide(size);
        return QSize(side, side).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(side, side));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap &picture = m_read[fileSide(size)];
        if (picture.isNull())
            picture.load(m_files.value(fileSide(size)));
        QPixmap result = picture;
        const QSize fitted = actualSize(size, mode, state);
        if (result.size() != fitted && !result.isNull())
            result = result.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            result = QApplication::style()->generatedIconPixmap(mode, result, &option);
        }
        return result;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        const QSize shown = picture.deviceIndependentSize().toSize();
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                          (rect.height() - shown.height()) / 2),
                                  shown),
                            picture);
    }

private:
    // The smallest picture at least as large as asked, else the largest.
    int fileSide(const QSize &size) const
    {
        const int wanted = qMax(size.width(), size.height());
        for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it) {
            if (it.key() >= wanted)
                return it.key();
        }
        return m_files.lastKey();
    }

    QMap<int, QString> m_files;
    QMap<int, QPixmap> m_read;
};

} // namespace

QIcon applicationIcon()
{
    QMap<int, QString> files;
    for (const int size : {16, 32, 48, 64, 128, 256})
        files.insert(size, QStringLiteral(":/icons/kurumi-%1.png").arg(size));
    return QIcon(new IconFiles(files));
}
