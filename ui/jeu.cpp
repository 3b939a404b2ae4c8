// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jeu.h"

#include "accessibility.h"
#include "answer_check.h"
#include "answer_formats.h"
#include "fitted_label.h"
#include "form_description.h"
#include "generator.h"
#include "number_text.h"
#include "radio_group.h"

#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "trevane.xpm"

using trevane::FittedLabel;
using trevane::RadioGroup;

namespace {

// The step marker is Button5's Top: each value names the line in work.
namespace marker {
constexpr std::int16_t substitutionLine = 192;
constexpr std::int16_t expansionLine = 240;
constexpr std::int16_t collectionLine = 288;
constexpr std::int16_t reductionLine = 336;
constexpr std::int16_t divisionLine = 384;
constexpr std::int16_t firstValueLine = 432;
constexpr std::int16_t backSubstitutionLine = 552;
constexpr std::int16_t secondValueLine = 600;
constexpr std::int16_t conclusionLine = 424;
// Hiding ignores the marker.
constexpr std::int16_t none = 0;
} // namespace marker

// Button5's Left beside the solving lines and under the conclusion.
constexpr int lineButtonLeft = 384;
constexpr int conclusionButtonLeft = 736;

constexpr const char *unwiseChoice =
    "Ce n'est pas un choix judicieux. Regardez bien les coefficients.";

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
    font.setPixelSize(trevane::form::windowFontPixelSize);
    return font;
}

// The form's own 32x32 icon, with renderings of the same picture at other
// sizes, so that the icon stays sharp on a scaled screen.
QIcon formIcon()
{
    QIcon icon{QPixmap(trevane_xpm)};
    for (const int size : {16, 22, 24, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/trevane-%1.png").arg(size), QSize(size, size));
    return icon;
}

QFont fontOf(const trevane::form::Font &description)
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

QString fromModel(const std::string &text)
{
    return QString::fromStdString(text);
}

// Exact comparison: same bytes, case counts, nothing trimmed.
bool holds(const QLineEdit *field, const std::string &expected)
{
    return trevane::matchesExpected(field->text(), expected);
}

QWidget *createControl(const trevane::form::Control &row, QWidget *parent)
{
    using trevane::form::Kind;
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case Kind::Label: {
        auto *label = new FittedLabel(parent);
        label->move(row.left, row.top);
        // An opaque label paints its parent's colour, which the style tints
        // inside the calculator's frame: there the tint shows through instead.
        const bool transparent = (row.options & trevane::form::TransparentBackground) != 0;
        label->setAutoFillBackground(!transparent && row.parent == nullptr);
        label->setCaption(text);
        if ((row.options & trevane::form::CentredVertically) != 0)
            label->keepHeight(row.height);
        return label;
    }
    case Kind::Edit: {
        auto *edit = new QLineEdit(text, parent);
        edit->setReadOnly((row.options & trevane::form::ReadOnly) != 0);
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

} // namespace

Tfm::Tfm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fm"));
    setWindowTitle(QString::fromUtf8(trevane::form::windowCaption));
    setWindowIcon(formIcon());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(windowFont());
    move(trevane::form::windowLeft, trevane::form::windowTop);
    resize(trevane::form::windowWidth, trevane::form::windowHeight);

    createClientArea();
    createControls();
    bindControls();
    connectHandlers();
    trevane::readWindowAsWindow();
    focusFollower_ = trevane::followFocus(this, scrollArea_);
    FormCreate();
    setWindowState(Qt::WindowMaximized);
}

Tfm::~Tfm()
{
    // The controls are about to go, each dropping the focus on its way.
    disconnect(focusFollower_);
}

// The client area has the size that the controls reach, whatever the screen;
// where the window is smaller, scroll bars appear and nothing moves.
void Tfm::createClientArea()
{
    int right = 0;
    int bottom = 0;
    for (const trevane::form::Control &row : trevane::form::controls()) {
        if (row.parent)
            continue;
        right = std::max(right, row.left + row.width);
        bottom = std::max(bottom, row.top + row.height);
    }
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(right, bottom);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("scrollArea"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // Tab goes from control to control; the area only follows the focus.
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidget(client_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window keeps its own size limits: the area scrolls instead.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(scrollArea_);
}

void Tfm::createControls()
{
    QHash<QString, QWidget *> made;
    // Tab order is numbered within each parent.
    std::map<QWidget *, std::vector<std::pair<int, QWidget *>>> tabOrders;
    for (const trevane::form::Control &row : trevane::form::controls()) {
        QWidget *parent = row.parent ? made.value(QString::fromUtf8(row.parent)) : client_;
        if (!parent)
            throw std::logic_error("a control is described before its parent");
        QWidget *control = createControl(row, parent);
        control->setObjectName(QString::fromUtf8(row.name));
        if (row.kind != trevane::form::Kind::Label)
            control->setGeometry(row.left, row.top, row.width, row.height);
        if (row.font.typeface == trevane::form::Typeface::Serif) {
            control->setFont(fontOf(row.font));
            // The label's size follows the caption in its own font.
            if (auto *label = qobject_cast<FittedLabel *>(control))
                label->setCaption(label->text());
        }
        if (row.hint)
            control->setToolTip(QString::fromUtf8(row.hint));
        if (auto *group = qobject_cast<RadioGroup *>(control))
            group->nameItems();
        trevane::describeControl(control, row);
        control->setVisible(row.visible);
        if (row.tabOrder >= 0)
            tabOrders[parent].emplace_back(row.tabOrder, control);
        made.insert(control->objectName(), control);
    }
    for (auto &[parent, order] : tabOrders)
        std::sort(order.begin(), order.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });

    // Frames take no focus themselves: Tab goes through a radio group's items
    // and through the group box's own controls where the frame stands.
    std::vector<QWidget *> stops;
    std::function<void(QWidget *)> addStops = [&](QWidget *control) {
        if (auto *group = qobject_cast<RadioGroup *>(control)) {
            for (int index = 0; index < group->count(); ++index)
                stops.push_back(group->item(index));
        } else if (const auto children = tabOrders.find(control); children != tabOrders.end()) {
            for (const auto &child : children->second)
                addStops(child.second);
        } else {
            stops.push_back(control);
        }
    };
    addStops(client_);
    for (std::size_t index = 1; index < stops.size(); ++index)
        QWidget::setTabOrder(stops[index - 1], stops[index]);
}

namespace {

template <typename Control>
void bind(const QWidget *window, Control *&member, const char *name)
{
    member = window->findChild<Control *>(QString::fromUtf8(name));
    if (!member)
        throw std::logic_error(std::string("the form has no control ") + name);
}

} // namespace

void Tfm::bindControls()
{
    bind(this, Button1, "Button1");
    bind(this, acco1, "acco1");
    bind(this, eq1, "eq1");
    bind(this, eq2, "eq2");
    bind(this, fe1, "fe1");
    bind(this, fe2, "fe2");
    bind(this, fe3, "fe3");
    bind(this, que, "que");
    bind(this, rep, "rep");
    bind(this, Button4, "Button4");
    bind(this, inc1, "inc1");
    bind(this, fe4, "fe4");
    bind(this, inc2, "inc2");
    bind(this, fe9, "fe9");
    bind(this, Button5, "Button5");
    bind(this, inc6, "inc6");
    bind(this, croix, "croix");
    bind(this, inc4, "inc4");
    bind(this, fe6, "fe6");
    bind(this, fe7, "fe7");
    bind(this, inc5, "inc5");
    bind(this, inc7, "inc7");
    bind(this, fe10, "fe10");
    bind(this, conclusion, "conclusion");
    bind(this, couple, "couple");
    bind(this, GroupBox1, "GroupBox1");
    bind(this, Button7, "Button7");
    bind(this, Button8, "Button8");
    bind(this, Button9, "Button9");
    bind(this, Button10, "Button10");
    bind(this, Button11, "Button11");
    bind(this, Edit1, "Edit1");
    bind(this, Edit2, "Edit2");
    bind(this, Edit3, "Edit3");
    bind(this, Label1, "Label1");
    bind(this, Button12, "Button12");
    bind(this, L1, "L1");
    bind(this, L2, "L2");
    bind(this, choix1, "choix1");
    bind(this, choix2, "choix2");
    bind(this, L3, "L3");
    bind(this, inc3, "inc3");
    bind(this, L4, "L4");
    bind(this, fe5, "fe5");
    bind(this, fe8, "fe8");
}

void Tfm::connectHandlers()
{
    connectHandler(Button1, &QPushButton::clicked, &Tfm::Button1Click);
    connectHandler(Button4, &QPushButton::clicked, &Tfm::Button4Click);
    connectHandler(Button5, &QPushButton::clicked, &Tfm::Button5Click);
    connectHandler(Button7, &QPushButton::clicked, &Tfm::Button7Click);
    // One handler for the four operators: each passes itself, the way a
    // sender would be passed.
    for (QPushButton *button : {Button8, Button9, Button10, Button11})
        connectHandler(button, &QPushButton::clicked, [this, button] { Button8Click(button); });
    connectHandler(Button12, &QPushButton::clicked, &Tfm::Button12Click);
    connectHandler(choix1, &RadioGroup::clicked, &Tfm::choix1Click);
    connectHandler(choix2, &RadioGroup::clicked, &Tfm::choix2Click);
}

void Tfm::setMessageSink(MessageSink sink)
{
    messageSink_ = std::move(sink);
}

void Tfm::setRandomSource(trevane::RandomSource &source) noexcept
{
    random_ = &source;
}

void Tfm::showMessage(const QString &text)
{
    if (messageSink_) {
        messageSink_(MessageKind::Information, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

void Tfm::showError(const QString &message)
{
    const QString text = message + QLatin1Char('.');
    if (messageSink_) {
        messageSink_(MessageKind::Error, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    box.exec();
}

void Tfm::runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        showError(QString::fromUtf8(error.what()));
    }
}

// ---------------------------------------------------------------------------
// Start, new system, end

void Tfm::FormCreate()
{
    systemRandom_.seedFromClock();
}

void Tfm::Button1Click()
{
    ResetExercise();
    ShowSystemPanel(true);
    trevane::generateSystem(exercise_, *random_);
    DisplaySystem();
}

void Tfm::Button12Click()
{
    close();
}

void Tfm::DisplaySystem()
{
    eq1->setCaption(fromModel(trevane::formatEquation(exercise_.a1, exercise_.b1, exercise_.c1)));
    eq2->setCaption(fromModel(trevane::formatEquation(exercise_.a2, exercise_.b2, exercise_.c2)));
}

void Tfm::ResetExercise()
{
    ShowSystemPanel(false);
    ShowEquationChoice(false);
    LockEquationChoice(false);
    ShowSubstitutionLine(false);
    ShowExpansionLine(false);
    ShowTwoFieldLine(false, fe3, fe4, marker::none, inc1);
    ShowTwoFieldLine(false, fe5, fe6, marker::none, inc2);
    ShowOneFieldLine(false, fe7, marker::none, inc3);
    ShowOneFieldLine(false, fe8, marker::none, inc4);
    ShowBackSubstitutionLine(false);
    ShowSecondValueLine(false);
    ShowConclusion(false);
}

void Tfm::ShowSystemPanel(bool flag)
{
    acco1->setVisible(flag);
    eq1->setVisible(flag);
    eq2->setVisible(flag);
    L1->setVisible(flag);
    choix1->setVisible(flag);
    choix1->setItemIndex(-1);
}

// ---------------------------------------------------------------------------
// Choosing the substitution

trevane::ChoiceArguments Tfm::choiceArguments() const noexcept
{
    return trevane::argumentsByChoice(exercise_,
                                      trevane::chosenEquationFromIndex(choix2->itemIndex()));
}

void Tfm::choix1Click()
{
    const bool expressX = choix1->itemIndex() == 0;
    const bool accepted = expressX
        ? trevane::isUnit(exercise_.a1) || trevane::isUnit(exercise_.a2)
        : trevane::isUnit(exercise_.b1) || trevane::isUnit(exercise_.b2);
    if (!accepted) {
        showMessage(QString::fromUtf8(unwiseChoice));
        return;
    }
    ShowEquationChoice(true);
    exercise_.isoy = !expressX;
}

void Tfm::choix2Click()
{
    if (!trevane::isUnit(choiceArguments().e)) {
        showMessage(QString::fromUtf8(unwiseChoice));
        return;
    }
    LockEquationChoice(true);
}

void Tfm::Button4Click()
{
    const trevane::ChoiceArguments arguments = choiceArguments();
    const std::string expected = trevane::formatIsolation(exercise_, arguments.e, arguments.f,
                                                          arguments.k);
    if (!holds(rep, expected)) {
        showMessage(QStringLiteral("L'expression n'est pas correcte. "
                                   "Faîtes attention aux signes et aux coefficients."));
        return;
    }
    ShowSubstitutionLine(true);
}

void Tfm::ShowEquationChoice(bool flag)
{
    L2->setVisible(flag);
    choix2->setVisible(flag);
    choix2->setItemIndex(-1);
    choix1->setEnabled(!flag);
}

void Tfm::LockEquationChoice(bool flag)
{
    choix2->setEnabled(!flag);
    if (flag)
        ShowExpressionPanel(true);
}

void Tfm::ShowExpressionPanel(bool flag)
{
    Button4->setVisible(flag);
    que->setVisible(flag);
    rep->setVisible(flag);
    if (flag) {
        rep->clear();
        rep->setFocus();
    }
}

void Tfm::ShowSubstitutionLine(bool flag)
{
    ShowExpressionPanel(false);
    rep->setVisible(flag);
    L3->setVisible(flag);
    fe1->setVisible(flag);
    Button5->setVisible(flag);
    if (!flag)
        return;
    // The sentence names the other equation, the one the expression goes into.
    const QString equation = choix2->itemIndex() == 0
        ? QStringLiteral("Dans la seconde équation, je remplace ")
        : QStringLiteral("Dans la première équation, je remplace ");
    const QString unknown = exercise_.isoy ? QStringLiteral("y par l'expression obtenue :")
                                           : QStringLiteral("x par l'expression obtenue :");
    L3->setCaption(equation + unknown);
    fe1->clear();
    fe1->setFocus();
}

// ---------------------------------------------------------------------------
// Solving lines

QString Tfm::remainingUnknownLabel() const
{
    return exercise_.isoy ? QStringLiteral(" x=") : QStringLiteral(" y=");
}

QString Tfm::expressedUnknownLabel() const
{
    return exercise_.isoy ? QStringLiteral(" y=") : QStringLiteral(" x=");
}

void Tfm::moveStepMarker(int top)
{
    Button5->move(Button5->x(), top);
}

void Tfm::ShowExpansionLine(bool flag)
{
    fe2->setVisible(flag);
    // Emptied on hiding too: a reset leaves fe2 blank.
    fe2->clear();
    if (!flag)
        return;
    moveStepMarker(marker::expansionLine);
    fe2->setFocus();
}

void Tfm::ShowTwoFieldLine(bool flag, QLineEdit *first, QLineEdit *second, std::int16_t marker,
                           FittedLabel *label)
{
    Button5->setVisible(flag);
    first->setVisible(flag);
    second->setVisible(flag);
    label->setVisible(flag);
    if (!flag)
        return;
    moveStepMarker(marker);
    first->clear();
    second->clear();
    first->setFocus();
    label->setCaption(remainingUnknownLabel());
}

void Tfm::ShowOneFieldLine(bool flag, QLineEdit *field, std::int16_t marker, FittedLabel *label)
{
    Button5->setVisible(flag);
    field->setVisible(flag);
    label->setVisible(flag);
    if (!flag)
        return;
    moveStepMarker(marker);
    field->clear();
    field->setFocus();
    label->setCaption(remainingUnknownLabel());
}

void Tfm::ShowBackSubstitutionLine(bool flag)
{
    croix->setVisible(flag);
    inc5->setVisible(flag);
    inc6->setVisible(flag);
    fe9->setVisible(flag);
    L4->setVisible(flag);
    if (!flag)
        return;
    fe9->clear();
    fe9->setFocus();
    inc5->setCaption(expressedUnknownLabel());
    inc6->setCaption(fromModel(trevane::formatFactor(trevane::remainingUnknownValue(exercise_))));
    // The stored sentence fits y expressed; with x expressed the line computes x.
    L4->setCaption(exercise_.isoy
                       ? QStringLiteral("Je calcule y en remplaçant x par sa valeur dans "
                                        "l'expression élaborée au début :")
                       : QStringLiteral("Je calcule x en remplaçant y par sa valeur dans "
                                        "l'expression élaborée au début :"));
    moveStepMarker(marker::backSubstitutionLine);
}

void Tfm::ShowSecondValueLine(bool flag)
{
    inc7->setVisible(flag);
    fe10->setVisible(flag);
    if (!flag)
        return;
    fe10->clear();
    fe10->setFocus();
    moveStepMarker(marker::secondValueLine);
    inc7->setCaption(expressedUnknownLabel());
}

void Tfm::ShowConclusion(bool flag)
{
    conclusion->setVisible(flag);
    couple->setVisible(flag);
    if (flag) {
        couple->clear();
        couple->setFocus();
        moveStepMarker(marker::conclusionLine);
        Button5->move(conclusionButtonLeft, Button5->y());
    } else {
        moveStepMarker(marker::substitutionLine);
        Button5->move(lineButtonLeft, Button5->y());
    }
}

void Tfm::Button5Click()
{
    const trevane::ChoiceArguments arguments = choiceArguments();
    // Only x expressed from the first equation drops the final period.
    const bool withoutPeriod = !exercise_.isoy && choix2->itemIndex() == 0;
    const QString period = withoutPeriod ? QString() : QStringLiteral(".");
    const QString equationMessage = QStringLiteral("L'équation n'est pas correcte") + period;
    const QString equalityMessage = QStringLiteral("L'égalité n'est pas correcte") + period;

    switch (Button5->y()) {
    case marker::substitutionLine:
        if (!holds(fe1, trevane::formatSubstitution(exercise_, arguments.e, arguments.f,
                                                    arguments.k, arguments.u, arguments.v,
                                                    arguments.w)))
            return showMessage(equationMessage);
        return ShowExpansionLine(true);
    case marker::expansionLine:
        if (!holds(fe2, trevane::formatExpansion(exercise_, arguments.u, arguments.v, arguments.w)))
            return showMessage(equationMessage);
        return ShowTwoFieldLine(true, fe3, fe4, marker::collectionLine, inc1);
    case marker::collectionLine:
        // The moved constant is asked only once the coefficient is right.
        if (!holds(fe3, trevane::formatCollectedCoefficient(exercise_, arguments.p, arguments.q))
            || !holds(fe4, trevane::formatMovedConstant(exercise_, arguments.q, arguments.w)))
            return showMessage(equalityMessage);
        return ShowTwoFieldLine(true, fe5, fe6, marker::reductionLine, inc2);
    case marker::reductionLine:
        if (!holds(fe5, trevane::decimalText(exercise_.redcoef))
            || !holds(fe6, trevane::decimalText(exercise_.redcst)))
            return showMessage(QStringLiteral("Les nombres ne sont pas corrects"));
        if (trevane::divisionLineNeeded(exercise_))
            return ShowOneFieldLine(true, fe7, marker::divisionLine, inc3);
        return ShowOneFieldLine(true, fe8, marker::firstValueLine, inc4);
    case marker::divisionLine:
        if (!holds(fe7, trevane::formatDivision(exercise_)))
            return showMessage(QStringLiteral("Ce n'est pas le calcul attendu"));
        return ShowOneFieldLine(true, fe8, marker::firstValueLine, inc4);
    case marker::firstValueLine:
        if (!holds(fe8, trevane::decimalText(trevane::remainingUnknownValue(exercise_))))
            return showMessage(QStringLiteral("Non, refaites votre calcul."));
        return ShowBackSubstitutionLine(true);
    case marker::backSubstitutionLine:
        // The stem follows rep as it is now, not as it was accepted.
        if (!holds(fe9, trevane::stemOfExpression(rep->text())))
            return showMessage(QStringLiteral("L'expression n'est pas correcte."));
        return ShowSecondValueLine(true);
    case marker::secondValueLine:
        if (!holds(fe10, trevane::decimalText(trevane::expressedUnknownValue(exercise_))))
            return showMessage(QStringLiteral("Le résultat n'est pas correct"));
        return ShowConclusion(true);
    case marker::conclusionLine:
        if (!holds(couple, trevane::formatSolutionPair(exercise_)))
            return showMessage(QStringLiteral("Votre conclusion n'est pas correctement présentée"));
        return showMessage(QStringLiteral("Bravo !"));
    default:
        // Not one of the nine lines: nothing to check.
        break;
    }
}
