// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The making of the window fm: the form built from its description, the
// controls bound to their members by name, the handlers connected.
#include "jeu.h"

#include "accessibility.h"
#include "entry_field.h"
#include "fitted_label.h"
#include "form_builder.h"
#include "free/texts.h"
#include "messages.h"
#include "model_text.h"
#include "radio_group.h"
#include "system/series.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

using trevane::RadioGroup;
using trevane::said;

Tfm::Tfm(QWidget *parent)
    : QWidget(parent)
{
    // Before any control exists: Qt keeps the first interface it makes for each.
    trevane::readWindowAsWindow();
    setObjectName(QStringLiteral("fm"));
    trevane::applyWindowSettings(*this);
    scrollArea_ = trevane::createClientArea(*this);
    {
        // Every control in the window's font, the free mode's field too (form_builder.h).
        const trevane::ApplicationFontAs windowFont(font());
        trevane::createControls(scrollArea_->widget());
        bindControls();
        createHintsButton();
        createLinesButton();
        createFreeControls();
    }
    connectHandlers();
    // The sentence above a field is what assistive tools read as its label.
    que->setBuddy(rep);
    L3->setBuddy(fe1);
    conclusion->setBuddy(couple);
    trevane::pressButtonsWithReturn(this);
    for (QLineEdit *field : {rep, fe1, fe2, fe3, fe4, fe5, fe6, fe7, fe8, fe9, fe10, couple})
        trevane::pressOnReturn(field, [this, field] { returnPressedIn(field); });
    trevane::pressOnReturn(libreLigne, [this] { libreValider->click(); });
    for (QLineEdit *field : findChildren<QLineEdit *>()) {
        if (auto *entry = dynamic_cast<trevane::EntryField *>(field))
            entry->setWhenCut([this, field] { tellPasteCut(field->maxLength()); });
    }
    focusFollower_ = trevane::followFocus(this, scrollArea_);
    FormCreate();
    setWindowState(Qt::WindowMaximized);
}

Tfm::~Tfm()
{
    // The controls are about to go, each dropping the focus on its way.
    disconnect(focusFollower_);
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

// Not one of the form's controls: the form has no place for the hints, so
// the button follows the line in work, taken by Tab right after its button.
void Tfm::createHintsButton()
{
    indices = new QPushButton(QString::fromUtf8(trevane::caption::reviewHints), Button5->parentWidget());
    indices->setObjectName(QStringLiteral("indices"));
    indices->setAccessibleDescription(QString::fromUtf8(trevane::caption::reviewHintsDescription));
    indices->resize(indices->sizeHint().width(), Button5->height());
    indices->hide();
    QWidget::setTabOrder(Button5, indices);
}

// Under "valider" once the pair is accepted, where no control of the
// exercise stands.
void Tfm::createLinesButton()
{
    voirDroites = new QPushButton(QString::fromUtf8(trevane::caption::showLines), Button5->parentWidget());
    voirDroites->setObjectName(QStringLiteral("voirDroites"));
    voirDroites->resize(std::max(voirDroites->sizeHint().width(), Button5->width()), Button5->height());
    voirDroites->hide();
    QWidget::setTabOrder(indices, voirDroites);
}

namespace {

QPushButton *freeButton(const char *caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(said(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

} // namespace

// Not in the form either: the two modes' buttons and « Mon bilan » on the
// top row, between the choices and « Quitter », where no control of the
// drill stands; the free mode's panel under the system, where the drill's
// lines stand, which it hides while it is shown.
void Tfm::createFreeControls()
{
    namespace text = trevane::freeText;
    QWidget *client = Button1->parentWidget();
    modeLibre = freeButton(text::freeMode, "modeLibre", client);
    modeLibre->setAccessibleDescription(said(text::freeModeDescription));
    modeGuide = freeButton(text::guidedMode, "modeGuide", client);
    modeGuide->setAccessibleDescription(said(text::guidedModeDescription));
    bilan = freeButton("Mon bilan", "bilan", client);
    const int modeWidth = std::max({modeLibre->sizeHint().width(), modeGuide->sizeHint().width(),
                                    Button5->width()});
    const int bilanWidth = std::max(bilan->sizeHint().width(), Button5->width());
    // Ends where « Quitter » starts, less a gap.
    const int bilanLeft = Button12->x() - trevane::hintsButtonGap - bilanWidth;
    bilan->setGeometry(bilanLeft, Button12->y(), bilanWidth, Button12->height());
    const int modeLeft = bilanLeft - trevane::hintsButtonGap - modeWidth;
    modeLibre->setGeometry(modeLeft, Button12->y(), modeWidth, Button12->height());
    modeGuide->setGeometry(modeLibre->geometry());
    modeGuide->hide();

    librePanel = new QWidget(client);
    librePanel->setObjectName(QStringLiteral("librePanel"));
    // From under the system to over the calculator, the width of the form.
    const int panelTop = eq2->y() + 2 * eq2->height();
    librePanel->setGeometry(acco1->x(), panelTop, client->width() - 2 * acco1->x(),
                            GroupBox1->y() - trevane::hintsButtonGap - panelTop);
    auto *column = new QVBoxLayout(librePanel);
    column->setContentsMargins(0, 0, 0, 0);

    libreTitre = new QLabel(said(text::linesHeading), librePanel);
    libreTitre->setObjectName(QStringLiteral("libreTitre"));
    libreTitre->setFont(L3->font());
    libreLignes = new QListWidget(librePanel);
    libreLignes->setObjectName(QStringLiteral("libreLignes"));
    libreLignes->setAccessibleName(said(text::linesName));
    libreLignes->setAccessibleDescription(said(text::linesDescription));
    libreLignes->setFont(fe1->font());
    libreLignes->setSelectionMode(QAbstractItemView::SingleSelection);
    libreTitre->setBuddy(libreLignes);
    column->addWidget(libreTitre);
    column->addWidget(libreLignes, 1);

    libreInvite = new QLabel(said(text::nextLine), librePanel);
    libreInvite->setObjectName(QStringLiteral("libreInvite"));
    libreInvite->setFont(L3->font());
    column->addWidget(libreInvite);
    auto *row = new QHBoxLayout;
    libreLigne = new trevane::EntryField(QString(), librePanel);
    libreLigne->setObjectName(QStringLiteral("libreLigne"));
    libreLigne->setFont(fe1->font());
    libreLigne->setMinimumHeight(fe1->height());
    libreLigne->setAccessibleName(said(text::fieldName));
    libreLigne->setAccessibleDescription(said(text::fieldDescription));
    libreInvite->setBuddy(libreLigne);
    libreValider = freeButton(text::checkLine, "libreValider", librePanel);
    libreAnnuler = freeButton(text::cancelChange, "libreAnnuler", librePanel);
    libreIndice = freeButton(trevane::caption::hintButton, "libreIndice", librePanel);
    row->addWidget(libreLigne, 1);
    row->addWidget(libreValider);
    row->addWidget(libreAnnuler);
    row->addWidget(libreIndice);
    column->addLayout(row);

    libreMessage = new QLabel(librePanel);
    libreMessage->setObjectName(QStringLiteral("libreMessage"));
    libreMessage->setWordWrap(true);
    // What the pupil typed may come back in an explanation: never markup.
    libreMessage->setTextFormat(Qt::PlainText);
    libreMessage->setFont(L3->font());
    column->addWidget(libreMessage);
    auto *foot = new QHBoxLayout;
    libreRappel = new QLabel(said(text::reminder), librePanel);
    libreRappel->setObjectName(QStringLiteral("libreRappel"));
    libreRappel->setWordWrap(true);
    libreRappel->setTextFormat(Qt::PlainText);
    // The serif of the equations, upright: the window's face draws « × » as a dot.
    QFont reminderFont = L3->font();
    reminderFont.setBold(false);
    reminderFont.setItalic(false);
    libreRappel->setFont(reminderFont);
    libreDroites = freeButton(trevane::caption::showLines, "libreDroites", librePanel);
    foot->addWidget(libreRappel, 1);
    foot->addWidget(libreDroites, 0, Qt::AlignBottom);
    column->addLayout(foot);
    libreAnnuler->hide();
    libreIndice->hide();
    libreDroites->hide();
    librePanel->hide();

    libreAnnonce = trevane::createAnnouncer(client);

    // In the free mode, Tab goes from « Nouveau système » to the field, its
    // buttons and the list; the drill's path, whose controls are then
    // hidden, is left as it was. The modes and the report come last, after
    // « Quitter ».
    QWidget::setTabOrder(Button1, libreLigne);
    QWidget::setTabOrder(libreLigne, libreValider);
    QWidget::setTabOrder(libreValider, libreAnnuler);
    QWidget::setTabOrder(libreAnnuler, libreIndice);
    QWidget::setTabOrder(libreIndice, libreLignes);
    QWidget::setTabOrder(libreLignes, libreDroites);
    QWidget::setTabOrder(Button12, modeLibre);
    QWidget::setTabOrder(modeLibre, modeGuide);
    QWidget::setTabOrder(modeGuide, bilan);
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
    connectHandler(indices, &QPushButton::clicked, &Tfm::indicesClick);
    connectHandler(voirDroites, &QPushButton::clicked, &Tfm::voirDroitesClick);
    connectHandler(choix1, &RadioGroup::clicked, &Tfm::choix1Click);
    connectHandler(choix2, &RadioGroup::clicked, &Tfm::choix2Click);
    connectHandler(modeLibre, &QPushButton::clicked, [this] { useFreeMode(true); });
    connectHandler(modeGuide, &QPushButton::clicked, [this] { useFreeMode(false); });
    connectHandler(bilan, &QPushButton::clicked, &Tfm::bilanClick);
    connectHandler(libreValider, &QPushButton::clicked, &Tfm::libreValiderClick);
    connectHandler(libreIndice, &QPushButton::clicked, &Tfm::libreIndiceClick);
    connectHandler(libreAnnuler, &QPushButton::clicked, &Tfm::libreAnnulerClick);
    connectHandler(libreDroites, &QPushButton::clicked, [this] { showLines(freePlot_); });
    connect(libreLignes, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        runHandler([this, item] { libreLineChosen(libreLignes->row(item)); });
    });
    connect(libreLignes, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        runHandler([this, item] { libreLineChosen(libreLignes->row(item)); });
    });
}

void Tfm::setMessageBoxSink(MessageBoxSink sink)
{
    messageSink_ = std::move(sink);
}

void Tfm::setMessageSink(MessageSink sink)
{
    if (!sink) {
        messageSink_ = {};
        return;
    }
    messageSink_ = [sink = std::move(sink)](const Message &message) {
        sink(message.kind, message.text);
        return Reply::Ok;
    };
}

void Tfm::setRandomSource(trevane::RandomSource &source) noexcept
{
    random_ = &source;
}

void Tfm::useLevel(trevane::Level level) noexcept
{
    level_ = level;
}

void Tfm::useSeries(std::uint32_t seed)
{
    seed_ = seed;
    systemRandom_ = trevane::seriesSource(seed);
    random_ = &systemRandom_;
}
