// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "worksheet_texts.h"

#include "drill.h"

namespace trevane::worksheet {

namespace {

QString fromModel(const std::string &text)
{
    return QString::fromStdString(text);
}

QString remainingLetter(const Choice &choice)
{
    return choice.isoy ? QStringLiteral("x") : QStringLiteral("y");
}

QString expressedLetter(const Choice &choice)
{
    return choice.isoy ? QStringLiteral("y") : QStringLiteral("x");
}

} // namespace

QString title()
{
    return QStringLiteral("Systèmes d'équations : méthode par substitution");
}

QString systemCount(int count)
{
    return count == 1 ? QStringLiteral("1 système") : QStringLiteral("%1 systèmes").arg(count);
}

QString instruction()
{
    return QStringLiteral("Résolvez chaque système par la méthode de substitution.");
}

QString correctionTitle()
{
    return QStringLiteral("Corrigé");
}

QString systemHeading(int number)
{
    return QStringLiteral("Système %1").arg(number);
}

QString nameField()
{
    return QStringLiteral("Nom :");
}

QString firstNameField()
{
    return QStringLiteral("Prénom :");
}

QString classField()
{
    return QStringLiteral("Classe :");
}

QString dateField()
{
    return QStringLiteral("Date :");
}

QString pageFooter(std::uint32_t seed, int page, int pages)
{
    return QStringLiteral("Série %1 · page %2/%3").arg(seed).arg(page).arg(pages);
}

QString correctionFooter(std::uint32_t seed, int page, int pages)
{
    return QStringLiteral("Série %1 · corrigé · page %2/%3").arg(seed).arg(page).arg(pages);
}

QString choiceSentence(const Choice &choice)
{
    const QString unknown = choice.isoy ? QStringLiteral("y en fonction de x")
                                        : QStringLiteral("x en fonction de y");
    const QString equation = choice.equation == ChosenEquation::First
        ? QStringLiteral("première équation.")
        : QStringLiteral("seconde équation.");
    return QStringLiteral("J'exprime : %1 à l'aide de la %2").arg(unknown, equation);
}

QString expressionQuestion()
{
    return QStringLiteral("Quelle sera l'expression obtenue ?");
}

QString substitutionSentence(const Choice &choice)
{
    return fromModel(substitutionCaption(choice));
}

QString backSubstitutionSentence(const Choice &choice)
{
    return QString::fromUtf8(backSubstitutionCaption(choice.isoy));
}

QString conclusionSentence()
{
    return QStringLiteral("Le système a pour solution le couple :");
}

QString lineText(const Correction &correction, const CorrectionLine &line)
{
    const QString remaining = remainingLetter(correction.choice) + QLatin1Char('=');
    const QString expressed = expressedLetter(correction.choice) + QLatin1Char('=');
    const auto field = [&line](std::size_t index) { return fromModel(line.fields.at(index)); };
    switch (line.step) {
    case CorrectionStep::Collection:
    case CorrectionStep::Reduction:
        return field(0) + remaining + field(1);
    case CorrectionStep::Division:
    case CorrectionStep::FirstValue:
        return remaining + field(0);
    case CorrectionStep::BackSubstitution:
        // The window's multiplication sign, written as on paper.
        return expressed + field(0) + QChar(0x00D7) + fromModel(correction.factor);
    case CorrectionStep::SecondValue:
        return expressed + field(0);
    case CorrectionStep::Isolation:
    case CorrectionStep::Substitution:
    case CorrectionStep::Expansion:
    case CorrectionStep::SolutionPair:
        break;
    }
    return field(0);
}

} // namespace trevane::worksheet
