#include "appicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>

#include <utility>

namespace {

using IconFileList = QList<std::pair<QSize, QString>>; // smallest first

// An icon's pictures, each read when a size is first drawn. QIcon's own
// engine decodes every file as it is added, and the first picture read
// loads Qt's image format plugins: work at the start of the editor for
// pictures an offscreen run or a Wayland dock never draws.
class IconFiles : public QIconEngine
{
public:
    explicit IconFiles(const IconFileList &files)
        : m_files(files)
        , m_read(files.size())
    {
    }

    QIconEngine *clone() const override { return new IconFiles(m_files); }
    QString key() const override { return QStringLiteral("KurumiIconFiles"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const auto &file : m_files)
            sizes.append(file.first);
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const QSize own = m_files[fileFor(size)].first;
        return own.scaled(size, Qt::KeepAspectRatio).boundedTo(own);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const int file = fileFor(size);
        QPixmap &picture = m_read[file];
        if (picture.isNull())
            picture.load(m_files[file].second);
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
    int fileFor(const QSize &size) const
    {
        for (int i = 0; i < m_files.size(); ++i) {
            const QSize own = m_files[i].first;
            if (own.width() >= size.width() && own.height() >= size.height())
                return i;
        }
        return int(m_files.size()) - 1;
    }

    IconFileList m_files;
    QList<QPixmap> m_read;
};

// The platform's style, but the menu bar's "more" button gets its arrow
// read when drawn: every menu bar asks for it as it is built, and Qt's own
// icon decodes three pictures there, the editor's first.
class LazyIconStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        const bool rtl = (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        const QString pattern = rtl ? QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-rtl-%1.png")
                                    : QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png");
        IconFileList files;
        for (const int width : {8, 16, 32})
            files.append({QSize(width, width * 5 / 8), pattern.arg(width)});
        return QIcon(new IconFiles(files));
    }
};

} // namespace

QIcon applicationIcon()
{
    IconFileList files;
    for (const int size : {16, 32, 48, 64, 128, 256})
        files.append({QSize(size, size), QStringLiteral(":/icons/kurumi-%1.png").arg(size)});
    return QIcon(new IconFiles(files));
}

void useLazyIconStyle()
{
    QApplication::setStyle(new LazyIconStyle);
}
