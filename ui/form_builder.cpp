// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the window is made from its description.
#include "form_builder.h"

#include "accessibility.h"
#include "entry_field.h"
#include "fitted_label.h"
#include "form_description.h"
#include "form_icon.h"
#include "radio_group.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHash>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace trevane {

namespace {

// The first of the families that is installed, alone (all of them when none
// is). Named first and missing, a family sends Qt through fontconfig's
// substitutes for it, for every font made: about a tenth of the start-up.
QStringList installedFamily(const QStringList &families)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families)
        if (installed.contains(family, Qt::CaseInsensitive))
            return {family};
    return families;
}

QFont windowFont()
{
    QFont font;
    font.setFamilies(
        installedFamily({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")}));
    font.setPixelSize(form::windowFontPixelSize);
    return font;
}

QFont fontOf(const form::Font &description)
{
    static const QStringList families =
        installedFamily({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(description.pixelSize);
    font.setBold(description.bold);
    font.setItalic(description.italic);
    return font;
}

QWidget *createControl(const form::Control &row, QWidget *parent)
{
    using form::Kind;
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case Kind::Label: {
        auto *label = new FittedLabel(parent);
        label->move(row.left, row.top);
        // An opaque label paints its parent's colour, which the style tints
        // inside the calculator's frame: there the tint shows through instead.
        const bool transparent = (row.options & form::TransparentBackground) != 0;
        label->setAutoFillBackground(!transparent && row.parent == nullptr);
        label->setCaption(text);
        if ((row.options & form::CentredVertically) != 0)
            label->keepHeight(row.height);
        return label;
    }
    case Kind::Edit: {
        auto *edit = new EntryField(text, parent);
        edit->setReadOnly((row.options & form::ReadOnly) != 0);
        return edit;
    }
    case Kind::Button:
        return new QPushButton(text, parent);
    case Kind::RadioGroup:
        return new RadioGroup(QString::fromUtf8(row.items).split(QLatin1Char('\n')), parent);
    case Kind::GroupBox:
        return new QGroupBox(text, parent);
    }
    throw std::logic_error("unknown kind of control");
}

// The controls that take the focus, by parent, in their stored Tab order.
using TabOrders = std::map<QWidget *, std::vector<std::pair<int, QWidget *>>>;

// Tab order is numbered within each parent; the frames take no focus
// themselves: Tab goes through a radio group's items and through the group
// box's own controls where the frame stands.
void chainTabOrder(QWidget *client, TabOrders &tabOrders)
{
    for (auto &[parent, order] : tabOrders)
        std::sort(order.begin(), order.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });

    std::vector<QWidget *> stops;
    const auto addStops = [&](const auto &self, QWidget *control) -> void {
        if (auto *group = qobject_cast<RadioGroup *>(control)) {
            for (int index = 0; index < group->count(); ++index)
                stops.push_back(group->item(index));
        } else if (const auto children = tabOrders.find(control); children != tabOrders.end()) {
            for (const auto &child : children->second)
                self(self, child.second);
        } else {
            stops.push_back(control);
        }
    };
    addStops(addStops, client);
    for (std::size_t index = 1; index < stops.size(); ++index)
        QWidget::setTabOrder(stops[index - 1], stops[index]);
}

} // namespace

namespace {

// Qt's own key for a pixmap read from a file (QPixmap::load): the path, the
// time of its last change and its size, then the pixmap's type, each number
// written byte by byte in memory's order, low digit first.
template <typename Number>
QString hexOf(Number value)
{
    static const char digits[] = "0123456789abcdef";
    QString text;
    const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) {
        text += QLatin1Char(digits[bytes[i] & 0xf]);
        text += QLatin1Char(digits[bytes[i] >> 4]);
    }
    return text;
}

QString pixmapCacheKey(const QFileInfo &file)
{
    const unsigned pixmapType = 0; // QPlatformPixmap::PixmapType
    return QStringLiteral("qt_pixmap") + file.absoluteFilePath()
        + hexOf(static_cast<unsigned>(file.lastModified().toSecsSinceEpoch()))
        + hexOf(static_cast<quint64>(file.size())) + hexOf(pixmapType);
}

} // namespace

QPixmap prepareGroupBoxFrame()
{
    const QStyle *style = QApplication::style();
    if (!style || style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return {};
    const QFileInfo file(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    if (!file.exists())
        return {};
    const QPixmap frame = pngPixmap(file.filePath());
    if (!frame.isNull())
        QPixmapCache::insert(pixmapCacheKey(file), frame);
    return frame;
}

void applyWindowSettings(QWidget &window)
{
    prepareGroupBoxFrame();
    window.setWindowTitle(QString::fromUtf8(form::windowCaption));
    window.setWindowIcon(formIcon());
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    window.setFont(windowFont());
    window.move(form::windowLeft, form::windowTop);
    window.resize(form::windowWidth, form::windowHeight);
}

namespace {

// QAbstractScrollArea shows or hides its scroll bars for a new size in a
// queued call, once the frame is painted: a window maximized as it is first
// shown would paint, in its first frame, the scroll bars of its size before
// (both of them, though the maximized window fits the controls on most
// screens), and take them away in the next. They are settled with the size.
class ClientArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        // Setting a policy lays the scroll bars out at once.
        setVerticalScrollBarPolicy(verticalScrollBarPolicy());
    }
};

} // namespace

QScrollArea *createClientArea(QWidget &window)
{
    int right = 0;
    int bottom = 0;
    for (const form::Control &row : form::controls()) {
        if (row.parent)
            continue;
        right = std::max(right, row.left + row.width);
        bottom = std::max(bottom, row.top + row.height);
    }
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(right, bottom);

    auto *area = new ClientArea(&window);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    // Tab goes from control to control; the area only follows the focus.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(client);

    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window keeps its own size limits: the area scrolls instead.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(area);
    return area;
}

namespace {

// A font set for the application stops Qt from following the desktop's:
// each change of the desktop's theme (its fonts with it) sets the
// application's font to the desktop's again, as Qt would have.
class DesktopFontFollower final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Sent to every window: the window objects, not their widgets too.
        if (event->type() == QEvent::ThemeChange && watched->isWindowType())
            QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        return false;
    }
};

// Once for the application, however many windows it makes.
void followDesktopFont()
{
    QCoreApplication *application = QCoreApplication::instance();
    const QString name = QStringLiteral("desktopFontFollower");
    if (application->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *follower = new DesktopFontFollower(application);
    follower->setObjectName(name);
    application->installEventFilter(follower);
}

} // namespace

ApplicationFontAs::ApplicationFontAs(const QFont &font)
    : before_(QGuiApplication::font())
{
    QGuiApplication::setFont(font);
}

ApplicationFontAs::~ApplicationFontAs()
{
    QGuiApplication::setFont(before_);
    followDesktopFont();
}

void createControls(QWidget *client)
{
    QHash<QString, QWidget *> made;
    TabOrders tabOrders;
    for (const form::Control &row : form::controls()) {
        QWidget *parent = row.parent ? made.value(QString::fromUtf8(row.parent)) : client;
        if (!parent)
            throw std::logic_error("a control is described before its parent");
        QWidget *control = createControl(row, parent);
        control->setObjectName(QString::fromUtf8(row.name));
        if (row.kind != form::Kind::Label)
            control->setGeometry(row.left, row.top, row.width, row.height);
        // A label's size follows its caption in this font.
        if (row.font.typeface == form::Typeface::Serif)
            control->setFont(fontOf(row.font));
        if (row.hint)
            control->setToolTip(QString::fromUtf8(row.hint));
        if (auto *group = qobject_cast<RadioGroup *>(control))
            group->nameItems();
        describeControl(control, row);
        control->setVisible(row.visible);
        if (row.tabOrder >= 0)
            tabOrders[parent].emplace_back(row.tabOrder, control);
        made.insert(control->objectName(), control);
    }
    chainTabOrder(client, tabOrders);
}

} // namespace trevane
