// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet_dialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace trevane {

WorksheetDialog::WorksheetDialog(std::uint32_t seed, QWidget *parent)
    : QDialog(parent),
      count_(new QSpinBox(this)),
      seed_(new QLineEdit(QString::number(seed), this)),
      newSeed_(new QPushButton(QStringLiteral("Nouveau tirage"), this)),
      correction_(new QCheckBox(QStringLiteral("Ajouter le corrigé"), this)),
      save_(new QPushButton(QStringLiteral("Enregistrer…"), this))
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
    seed_->setToolTip(QStringLiteral("La même graine donne la même série de systèmes, "
                                     "sur la fiche comme dans Trevane lancé avec --seed."));
    newSeed_->setObjectName(QStringLiteral("newSeed"));
    correction_->setObjectName(QStringLiteral("correction"));
    correction_->setChecked(true);
    save_->setObjectName(QStringLiteral("save"));
    save_->setDefault(true);

    auto *seedRow = new QHBoxLayout;
    seedRow->addWidget(seed_, 1);
    seedRow->addWidget(newSeed_);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nombre de systèmes :"), count_);
    form->addRow(QStringLiteral("Graine :"), seedRow);
    form->addRow(QString(), correction_);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(save_, QDialogButtonBox::AcceptRole);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setText(QStringLiteral("Annuler"));
    cancel->setObjectName(QStringLiteral("cancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    chooseFile_ = [](QWidget *owner, const QString &suggested) {
        return QFileDialog::getSaveFileName(owner, QStringLiteral("Enregistrer la fiche d'exercices"),
                                            suggested, QStringLiteral("Documents PDF (*.pdf)"));
    };
    open_ = [](const QUrl &file) { QDesktopServices::openUrl(file); };
    showMessage_ = [this](const QString &text) {
        QMessageBox::critical(this, windowTitle(), text);
    };

    connect(newSeed_, &QPushButton::clicked, this, &WorksheetDialog::drawNewSeed);
    connect(save_, &QPushButton::clicked, this, &WorksheetDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(seed_, &QLineEdit::textChanged, this,
            [this] { save_->setEnabled(options().has_value()); });
}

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
    return WorksheetOptions{*seed, count_->value(), correction_->isChecked()};
}

void WorksheetDialog::drawNewSeed()
{
    seed_->setText(QString::number(drawSeed()));
}

void WorksheetDialog::save()
{
    const std::optional<WorksheetOptions> chosen = options();
    if (!chosen)
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString suggested =
        QDir(folder).filePath(QStringLiteral("fiche-substitution-%1.pdf").arg(chosen->seed));
    QString fileName = chooseFile_(this, suggested);
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    const QString error = writeWorksheet(fileName, *chosen);
    if (!error.isEmpty()) {
        showMessage_(error);
        return;
    }
    open_(QUrl::fromLocalFile(fileName));
    accept();
}

} // namespace trevane
