#include "platform/Pictures.h"

#include "platform/Twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QThreadPool>

#include <cmath>
#include <future>
#include <memory>

namespace {

qreal screenPixelRatio()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// Grey pages (every booklet) lose nothing at one byte a pixel; anything in colour stays.
QImage compact(QImage image)
{
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        return image;
    QImage grey(image.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        return image;
    for (int y = 0; y < image.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *out = grey.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = in[x];
            if (qAlpha(p) != 255 || qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return image;
            out[x] = static_cast<uchar>(qRed(p));
        }
    }
    grey.setDevicePixelRatio(image.devicePixelRatio());
    return grey;
}

// Preloading: one worker, so the pictures come in the order they are wanted and the
// user-interface thread keeps the other core. Only that thread touches the table.
struct Preloads
{
    QThreadPool pool;
    QHash<QString, std::shared_future<QImage>> ready;
    // Who waits for which picture; the worker tells them through `notifier`'s thread.
    QObject notifier;
    QMultiHash<QString, std::pair<QPointer<QObject>, std::function<void()>>> waiting;

    Preloads()
    {
        pool.setMaxThreadCount(1);
        pool.setThreadPriority(QThread::LowPriority);
    }
};

Preloads *&preloadsPointer()
{
    static Preloads *p = nullptr;
    return p;
}

Preloads &preloads()
{
    Preloads *&p = preloadsPointer();
    if (!p) {
        p = new Preloads;
        // Before the application goes: the decoder needs its image plugins.
        qAddPostRoutine([] {
            Preloads *&q = preloadsPointer();
            q->pool.clear();
            q->pool.waitForDone();
            delete q;
            q = nullptr;
        });
    }
    return *p;
}

// On the user-interface thread, once the worker has decoded the picture.
void notifyReady(const QString &path)
{
    Preloads *p = preloadsPointer();
    if (!p)
        return;
    const auto waiting = p->waiting.values(path);
    p->waiting.remove(path);
    for (const auto &[context, then] : waiting)
        if (context)
            then();
}

} // namespace

bool Pictures::wantsDoubleSize(double scale, qreal devicePixelRatio)
{
    return scale * devicePixelRatio > 1.0 + 1e-9;
}

QString Pictures::doubleSizePath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path + QLatin1String("@2x") : path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

QImage Pictures::decode(const QString &path, double scale, qreal ratio)
{
    if (!wantsDoubleSize(scale, ratio) && std::abs(scale * ratio - 1.0) < 1e-9)
        return compact(QImage(path));

    QImage image;
    if (wantsDoubleSize(scale, ratio))
        image.load(doubleSizePath(path));
    const bool doubled = !image.isNull();
    if (!doubled)
        image.load(path);
    if (image.isNull())
        return {};
    const QSize natural = doubled ? image.size() / 2 : image.size();
    const QSize target(static_cast<int>(std::lround(natural.width() * scale * ratio)),
                       static_cast<int>(std::lround(natural.height() * scale * ratio)));
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    return compact(std::move(image));
}

void Pictures::preload(const QStringList &paths)
{
    Preloads &p = preloads();
    const double scale = Twips::scale();
    const qreal ratio = screenPixelRatio();
    for (const QString &path : paths) {
        if (p.ready.contains(path))
            continue;
        auto promise = std::make_shared<std::promise<QImage>>();
        p.ready.insert(path, promise->get_future().share());
        QObject *notifier = &p.notifier;
        p.pool.start([promise, path, scale, ratio, notifier] {
            promise->set_value(decode(path, scale, ratio));
            // The notifier outlives the worker: the pool is emptied before it goes.
            QMetaObject::invokeMethod(notifier, [path] { notifyReady(path); }, Qt::QueuedConnection);
        });
    }
}

bool Pictures::isReady(const QString &path)
{
    Preloads *p = preloadsPointer();
    if (!p || !p->ready.contains(path))
        return true;
    return p->ready.value(path).wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Pictures::whenReady(const QString &path, QObject *context, std::function<void()> then)
{
    if (isReady(path)) {
        QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
        return;
    }
    preloads().waiting.insert(path, {QPointer<QObject>(context), std::move(then)});
}

void Pictures::waitForPreloads()
{
    if (Preloads *p = preloadsPointer())
        p->pool.waitForDone();
}

int Pictures::preloadedCount() { return preloadsPointer() ? int(preloadsPointer()->ready.size()) : 0; }

QPixmap Pictures::atLayoutScale(const QString &path)
{
    QImage image;
    if (Preloads *p = preloadsPointer(); p && p->ready.contains(path)) {
        // Still decoding only if it is wanted within moments of the preload: wait for it.
        image = p->ready.take(path).get();
    } else {
        image = decode(path, Twips::scale(), screenPixelRatio());
    }
    // Grey stays grey: drawn on screen it gives the same pixels.
    return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
}
