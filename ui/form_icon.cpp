// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An icon engine that knows its renderings' sizes without decoding them.
#include "form_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPaintDevice>
#include <QPixmap>
#include <QString>

#include <array>
#include <cstddef>

#include "trevane.xpm"

namespace trevane {

namespace {

struct Rendering {
    int size;
    // Resource path of the PNG; empty: the 32x32 XPM built into the program.
    const char *file;
};

// The form's own size first, as availableSizes() lists it.
constexpr std::array renderings{
    Rendering{32, ""},
    Rendering{16, ":/icons/trevane-16.png"},   Rendering{22, ":/icons/trevane-22.png"},
    Rendering{24, ":/icons/trevane-24.png"},   Rendering{48, ":/icons/trevane-48.png"},
    Rendering{64, ":/icons/trevane-64.png"},   Rendering{128, ":/icons/trevane-128.png"},
    Rendering{256, ":/icons/trevane-256.png"},
};

// Decodes the rendering that Qt's own pixmap engine would pick for a size
// among all of them (the smallest that covers it, else the largest) and
// hands it to such an engine, which then picks it among those decoded so far
// and does the scaling, the modes and the caching as for any icon.
class FormIconEngine final : public QIconEngine {
public:
    FormIconEngine() = default;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal scale = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        decodeFor(size);
        return decoded_.actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        decodeFor(size);
        return decoded_.pixmap(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        // Every rendering stands for the normal, off state, as addPixmap adds them.
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const Rendering &rendering : renderings)
                sizes.append(QSize(rendering.size, rendering.size));
        return sizes;
    }

    bool isNull() override { return false; }

    QIconEngine *clone() const override { return new FormIconEngine(*this); }

private:
    FormIconEngine(const FormIconEngine &other) = default;

    void decodeFor(const QSize &size)
    {
        const int wanted = size.width() * size.height();
        std::size_t index = 0;
        for (std::size_t other = 1; other < renderings.size(); ++other) {
            const int best = renderings[index].size * renderings[index].size;
            const int area = renderings[other].size * renderings[other].size;
            const bool covers = area >= wanted;
            const bool bestCovers = best >= wanted;
            if (covers ? !bestCovers || area < best : !bestCovers && area > best)
                index = other;
        }
        if (decodedOnes_[index])
            return;
        const Rendering &rendering = renderings[index];
        decoded_.addPixmap(*rendering.file ? pngPixmap(QString::fromLatin1(rendering.file))
                                           : QPixmap(trevane_xpm));
        decodedOnes_[index] = true;
    }

    QIcon decoded_;
    std::array<bool, renderings.size()> decodedOnes_{};
};

} // namespace

QIcon formIcon()
{
    return QIcon(new FormIconEngine);
}

QPixmap pngPixmap(const QString &file)
{
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}

} // namespace trevane
