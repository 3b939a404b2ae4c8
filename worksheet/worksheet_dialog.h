// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small dialog behind the launcher's « Créer une fiche d'exercices… »:
// how many systems, which seed, with or without the correction; it saves the
// worksheet where the teacher says, tells where, and opens it in the
// desktop's viewer.
#pragma once

#include "worksheet.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QComboBox;
class QUrl;

namespace trevane {

// Opens the file in the desktop's viewer (xdg-open), apart from us: it
// outlives the dialog, and what it prints goes nowhere instead of into the
// teacher's terminal.
void openInViewer(const QUrl &file);

class WorksheetDialog final : public QDialog {
    Q_OBJECT
public:
    // Where to save, given a suggested path; an empty text when cancelled.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    using Opener = std::function<void(const QUrl &file)>;
    using MessageSink = std::function<void(const QString &text)>;

    explicit WorksheetDialog(std::uint32_t seed, Level level = defaultLevel,
                             QWidget *parent = nullptr);

    // The platform's save dialog, the desktop's viewer and a message box,
    // unless a test stands in for them.
    void setFileChooser(FileChooser chooser);
    void setOpener(Opener opener);
    void setMessageSink(MessageSink sink);

    // nullopt while the seed field holds no valid seed.
    std::optional<WorksheetOptions> options() const;

private:
    void drawNewSeed();
    void save();

    QSpinBox *count_;
    QLineEdit *seed_;
    QComboBox *level_;
    QPushButton *newSeed_;
    QCheckBox *correction_;
    QLabel *saved_;
    QPushButton *save_;
    QPushButton *close_;
    FileChooser chooseFile_;
    Opener open_;
    MessageSink showMessage_;
};

} // namespace trevane
