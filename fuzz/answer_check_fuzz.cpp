// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the window's line check as the pupil's text, the
// way a field may come to hold them: decoded from UTF-8 as a paste decodes
// them, taken as raw UTF-16 units (lone surrogates included), or mixed into a
// right answer. Against the expected texts of an exercise drawn from the same
// input it checks that
//   - the exact comparison accepts a text only when it is the expected text,
//     character for character, and always accepts the expected text itself;
//   - the back-substitution stem taken from such a text splits no character,
//     holds its 3rd through 2nd-last character and is accepted when typed back.
#include "answer_check.h"
#include "drill/answer_formats.h"
#include "system/exercise.h"
#include "system/generator.h"
#include "system/number_text.h"
#include "system/random_source.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QList>
#include <QString>
#include <QStringDecoder>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what, const QString &pupil, const std::string &expected)
{
    std::fprintf(stderr, "%s\npupil (%lld UTF-16 units):", what,
                 static_cast<long long>(pupil.size()));
    for (const QChar unit : pupil)
        std::fprintf(stderr, " %04X", static_cast<unsigned>(unit.unicode()));
    std::fprintf(stderr, "\nexpected (%zu bytes):", expected.size());
    for (const char c : expected)
        std::fprintf(stderr, " %02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    std::fprintf(stderr, "\n");
    std::abort();
}

// Every expected text of one exercise, for a choice the window accepts.
std::vector<std::string> expectedTexts(std::uint64_t seed, int preferred)
{
    trevane::SystemRandom random(seed);
    trevane::ExerciseState state;
    trevane::generateSystem(state, random);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int choice = (preferred + attempt) % 4;
        state.isoy = choice >= 2;
        const trevane::ChoiceArguments a =
            trevane::argumentsByChoice(state, trevane::chosenEquationFromIndex(choice % 2));
        // The window refuses a choice whose expressed unknown has a coefficient other than ±1.
        if (!trevane::isUnit(a.e))
            continue;
        // In the order the lines open: each sets what the next ones read.
        std::vector<std::string> texts;
        texts.push_back(trevane::formatIsolation(state, a.e, a.f, a.k));
        texts.push_back(trevane::formatSubstitution(state, a.e, a.f, a.k, a.u, a.v, a.w));
        texts.push_back(trevane::formatExpansion(state, a.u, a.v, a.w));
        texts.push_back(trevane::formatCollectedCoefficient(state, a.p, a.q));
        texts.push_back(trevane::formatMovedConstant(state, a.q, a.w));
        texts.push_back(trevane::decimalText(state.redcoef));
        texts.push_back(trevane::decimalText(state.redcst));
        texts.push_back(trevane::formatDivision(state));
        texts.push_back(trevane::decimalText(trevane::remainingUnknownValue(state)));
        texts.push_back(trevane::decimalText(trevane::expressedUnknownValue(state)));
        texts.push_back(trevane::formatSolutionPair(state));
        return texts;
    }
    return {};
}

QString rawUnits(const std::string &bytes)
{
    QString text;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2)
        text.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[at])
                                                | static_cast<unsigned char>(bytes[at + 1]) << 8)));
    return text;
}

// UTF-8 decoded as it stands: a leading byte order mark is a character
// here, not a header to skip.
QString decode(const std::string &text, bool &wellFormed)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    wellFormed = !decoder.hasError();
    return decoded;
}

void checkStem(const QString &expression)
{
    const std::string stem = trevane::stemOfExpression(expression);
    bool wellFormed = false;
    const QString stemText = decode(stem, wellFormed);
    if (!wellFormed || stemText.toStdString() != stem)
        fail("the stem is not well-formed UTF-8", expression, stem);
    // The characters as the check sees them: the field's text in UTF-8.
    const QList<uint> characters = decode(expression.toStdString(), wellFormed).toUcs4();
    const QList<uint> stemCharacters = stemText.toUcs4();
    if (characters.size() < 4) {
        if (!stem.empty())
            fail("fewer than 4 characters but a stem", expression, stem);
    } else if (stemCharacters != characters.mid(2, characters.size() - 3)) {
        fail("the stem is not the 3rd through the 2nd-last character", expression, stem);
    }
    if (!trevane::matchesExpected(stemText, stem))
        fail("the stem typed back is refused", stemText, stem);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::uint64_t seed = input.ConsumeIntegral<std::uint16_t>();
    const int choice = input.ConsumeIntegralInRange(0, 3);
    const int mode = input.ConsumeIntegralInRange(0, 3);
    const bool rawText = input.ConsumeBool();
    const std::size_t which = input.ConsumeIntegral<std::uint8_t>();
    const std::size_t position = input.ConsumeIntegral<std::uint16_t>();
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const std::vector<std::string> texts = expectedTexts(seed, choice);
    const std::string expected = texts.empty() ? std::string() : texts[which % texts.size()];
    const QString right = QString::fromStdString(expected);
    if (right.toStdString() != expected || !trevane::matchesExpected(right, expected))
        fail("the expected text typed as it reads is refused", right, expected);

    // The pupil's text: the bytes alone, or a right answer with them added.
    const QString added = rawText
        ? rawUnits(bytes)
        : QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString pupil;
    switch (mode) {
    case 0:
        pupil = added;
        break;
    case 1:
        pupil = right + added;
        break;
    case 2:
        pupil = added + right;
        break;
    default:
        pupil = right;
        pupil.insert(static_cast<qsizetype>(position % (static_cast<std::size_t>(right.size()) + 1)),
                     added);
        break;
    }

    const bool accepted = trevane::matchesExpected(pupil, expected);
    if (mode >= 1 && accepted != added.isEmpty())
        fail(accepted ? "a right answer with more text is accepted"
                      : "a right answer is refused",
             pupil, expected);
    // Expected texts hold no lone surrogate, so the bytes decide as the characters do.
    if (accepted != (pupil == right))
        fail("the comparison of bytes and of characters disagree", pupil, expected);

    checkStem(pupil);
    // The stem follows rep, which holds the isolated expression when right.
    if (!texts.empty())
        checkStem(QString::fromStdString(texts.front()) + added);
    return 0;
}
