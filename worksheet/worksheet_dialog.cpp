// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet_dialog.h"

#include "sheet_file.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QComboBox>
#include <QSpinBox>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace trevane {

// Builds the form that saves worksheets as PDF files, and hands a written file to a viewer. The
// widgets hold the state: options() reads them into one value or nullopt, each change of the seed
// text uses that result to switch the save button on or off, and save() carries it through
// choosing a path, writing, reporting and opening. Choosing, opening and error messages go through
// three replaceable functions, whose defaults the constructor sets.
void openInViewer(const QUrl &file)
{
    // An empty result means no such program on the PATH; Qt's own opener then takes over.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        QDesktopServices::openUrl(file);
        return;
    }
    QProcess viewer;
    viewer.setProgram(opener);
    viewer.setArguments({file.toString()});
    viewer.setStandardInputFile(QProcess::nullDevice());
    viewer.setStandardOutputFile(QProcess::nullDevice());
    viewer.setStandardErrorFile(QProcess::nullDevice());
    // The member form of startDetached is what applies the null-device redirections set above. It
    // returns false when the program cannot be started, and Qt's opener is tried instead.
    if (!viewer.startDetached())
        QDesktopServices::openUrl(file);
}

// The widgets are children of the dialog, so Qt deletes them with it. close_ starts null because
// the button box creates that button further down.
WorksheetDialog::WorksheetDialog(std::uint32_t seed, Level level, QWidget *parent)
    : QDialog(parent),
      count_(new QSpinBox(this)),
      seed_(new QLineEdit(QString::number(seed), this)),
      level_(new QComboBox(this)),
      newSeed_(new QPushButton(QStringLiteral("Nouveau tirage"), this)),
      correction_(new QCheckBox(QStringLiteral("Ajouter le corrigé"), this)),
      saved_(new QLabel(this)),
      save_(new QPushButton(QStringLiteral("Enregistrer…"), this)),
      close_(nullptr)
{
    setObjectName(QStringLiteral("worksheetDialog"));
    setWindowTitle(QStringLiteral("Créer une fiche d'exercices"));

    count_->setObjectName(QStringLiteral("count"));
    count_->setRange(minimumSystemCount, maximumSystemCount);
    count_->setValue(defaultSystemCount);
    seed_->setObjectName(QStringLiteral("seed"));
    // Ten digits at most; the range itself is checked by seedFromText.
    seed_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), seed_));
    seed_->setToolTip(QStringLiteral("Le même numéro de série donne les mêmes systèmes, "
                                     "sur la fiche comme dans Trevane lancé avec --seed."));
    level_->setObjectName(QStringLiteral("level"));
    // One item a level, in order, the level's number as its data.
    level_->addItem(QStringLiteral("1 : nombres plus petits"), levelNumber(Level::Gentle));
    level_->addItem(QStringLiteral("2 : systèmes habituels"), levelNumber(Level::Standard));
    // Selection goes through the item's data, not its position, so the level's number need not
    // equal a row index.
    level_->setCurrentIndex(level_->findData(levelNumber(level)));
    level_->setToolTip(QStringLiteral("Au niveau 1, aucun nombre des calculs n'a plus de "
                                      "3 chiffres. Une série se retrouve par son numéro et "
                                      "son niveau."));
    newSeed_->setObjectName(QStringLiteral("newSeed"));
    correction_->setObjectName(QStringLiteral("correction"));
    // Off unless asked: a class set printed as it comes hands out no answers.
    correction_->setChecked(false);
    saved_->setObjectName(QStringLiteral("saved"));
    // The path may be long; the teacher may want to copy it.
    saved_->setWordWrap(true);
    saved_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Hidden until a first sheet is written; save() fills and shows it.
    saved_->hide();
    save_->setObjectName(QStringLiteral("save"));
    save_->setDefault(true);

    auto *seedRow = new QHBoxLayout;
    seedRow->addWidget(seed_, 1);
    seedRow->addWidget(newSeed_);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nombre de systèmes :"), count_);
    form->addRow(QStringLiteral("Série :"), seedRow);
    form->addRow(QStringLiteral("Niveau :"), level_);
    form->addRow(QString(), correction_);

    auto *buttons = new QDialogButtonBox(this);
    // Nothing is connected to the box's accepted signal, so this role places the button without
    // closing the dialog.
    buttons->addButton(save_, QDialogButtonBox::AcceptRole);
    // Kept as a member because save() later renames this button; under either label it rejects the
    // dialog.
    close_ = buttons->addButton(QDialogButtonBox::Cancel);
    close_->setText(QStringLiteral("Annuler"));
    close_->setObjectName(QStringLiteral("cancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(saved_);
    layout->addWidget(buttons);

    chooseFile_ = [](QWidget *owner, const QString &suggested) {
        return QFileDialog::getSaveFileName(owner, QStringLiteral("Enregistrer la fiche d'exercices"),
                                            suggested, QStringLiteral("Documents PDF (*.pdf)"));
    };
    open_ = openInViewer;
    showMessage_ = [this](const QString &text) {
        QMessageBox::critical(this, windowTitle(), text);
    };

    connect(newSeed_, &QPushButton::clicked, this, &WorksheetDialog::drawNewSeed);
    connect(save_, &QPushButton::clicked, this, &WorksheetDialog::save);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // The validator alone lets through an empty field or 9999999999, which is beyond the 32-bit
    // limit of 4294967295; going through options() greys the save button by the same test that
    // save() applies. The connection comes after the initial text was set, so it first runs on a
    // later change.
    connect(seed_, &QLineEdit::textChanged, this,
            [this] { save_->setEnabled(options().has_value()); });
}

// Replaces the default set by the constructor. save() calls the three functions without testing
// them, so each must hold a callable: calling an empty std::function throws.
void WorksheetDialog::setFileChooser(FileChooser chooser)
{
    chooseFile_ = std::move(chooser);
}

void WorksheetDialog::setOpener(Opener opener)
{
    open_ = std::move(opener);
}

void WorksheetDialog::setMessageSink(MessageSink sink)
{
    showMessage_ = std::move(sink);
}

std::optional<WorksheetOptions> WorksheetDialog::options() const
{
    const std::optional<std::uint32_t> seed = seedFromText(seed_->text());
    if (!seed)
        return std::nullopt;
    // The item's data is a plain number, so it is turned back into a Level; a number that matches
    // no level falls back to defaultLevel below.
    const std::optional<Level> level = levelFromNumber(level_->currentData().toInt());
    return WorksheetOptions{*seed, count_->value(), correction_->isChecked(),
                            level.value_or(defaultLevel)};
}

void WorksheetDialog::drawNewSeed()
{
    // Setting the text fires textChanged when it differs, so a new draw also refreshes the save
    // button after an invalid entry.
    seed_->setText(QString::number(drawSeed()));
}

void WorksheetDialog::save()
{
    // Read once, so that the suggested name and the written sheet use the same seed and level.
    const std::optional<WorksheetOptions> chosen = options();
    if (!chosen)
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder can be unknown or not exist on disk; home then serves as the starting
    // folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // The level enters the name only when it is not the default: seed 42 gives
    // "fiche-substitution-42.pdf" at the default level, and "fiche-substitution-42-niveau-1.pdf"
    // for a non-default level numbered 1.
    const QString suggested =
        QDir(folder).filePath(QStringLiteral("fiche-substitution-%1%2.pdf")
                                  .arg(chosen->seed)
                                  .arg(chosen->level == defaultLevel
                                           ? QString()
                                           : QStringLiteral("-niveau-%1")
                                                 .arg(levelNumber(chosen->level))));
    QString fileName = chooseFile_(this, suggested);
    if (fileName.isEmpty())
        return;
    // "fiche" becomes "fiche.pdf", while a name that already has a suffix, such as "fiche.txt", is
    // kept as typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    // An empty text means success. On failure the dialog returns before touching its label or
    // buttons, so the user can try again with the same choices.
    const QString error = writeWorksheet(fileName, *chosen);
    if (!error.isEmpty()) {
        showMessage_(error);
        return;
    }
    // The dialog stays, saying where the sheet went, for another sheet or
    // for "Fermer"; the viewer shows this one meanwhile.
    const QString written = QFileInfo(fileName).absoluteFilePath();
    saved_->setText(
        QStringLiteral("Fiche enregistrée dans « %1 ».").arg(shownFileName(written)));
    saved_->show();
    close_->setText(QStringLiteral("Fermer"));
    // After a save, Enter closes the dialog instead of saving again.
    close_->setDefault(true);
    close_->setFocus();
    // Comes last, once the dialog already shows the result. The absolute path keeps the URL
    // independent of the working directory.
    open_(QUrl::fromLocalFile(written));
}

} // namespace trevane
