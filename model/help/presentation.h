// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill's own rules of presentation: what of a refused field is only its
// writing (blanks, signs, labels, brackets, the pair's form) and how a right
// line in another form is told. Internal to the diagnosis.
#pragma once

#include "drill/correction.h"
#include "help/diagnosis.h"
#include "help/linear_form.h"
#include "slips/typing.h"
#include "system/exercise.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trevane::help_presentation {

// What the diagnosis knows of the line: the exercise with its derived values,
// the roles and letters of the choice, and the expected texts.
struct LineContext {
    ExerciseState state;
    Choice choice;
    ChoiceArguments a;
    CorrectionStep line;
    std::string v; // the expressed unknown's letter
    std::string w; // the remaining unknown's letter
    std::vector<std::string> expected;
    // The refused field's text, its presentation put right.
    std::string pupil;
    std::string expression; // the isolated expression as its field holds it
};

// Where the blanks of a field were: a blank at the end cannot be seen.
enum class BlankPlace { None, Start, End, BothEnds, Inside };

// The pupil's text with what is only presentation put right, and which
// kinds of presentation were put right, in the order they were found.
struct Presented {
    std::string text;
    std::vector<Mistake> fixes;
    BlankPlace blanks = BlankPlace::None;
    int blankCount = 0;
    bool blankAtEnd = false;
    std::string decimalTail; // ",0" as the pupil wrote it
    std::string unitTerm;       // "-1x" as the pupil wrote it
    std::string negativeFactor; // "(-10)(" as the pupil wrote it
    std::string negativeFactorFixed; // and as the line writes it: "-10("
    bool wrappedSide = false;   // the parentheses held a side of "=", not the whole field
    std::vector<TypingNote> typing;
    void note(Mistake mistake)
    {
        for (const Mistake fix : fixes)
            if (fix == mistake)
                return;
        fixes.push_back(mistake);
    }
};

// A form in the roles' terms: constant, coefficient of the remaining unknown,
// coefficient of the expressed one.
LinearForm roleForm(const LineContext &c, std::int64_t constant, std::int64_t remaining, std::int64_t expressed);

// How many times from was replaced.
int replace(std::string &text, std::string_view from, std::string_view to);
bool isDigit(char c);

// The label written before a field ("x="), which the pupil need not write again.
std::string labelBefore(const LineContext &c, int field);

// The index of the parenthesis that closes the one at open, or npos.
std::size_t closing(std::string_view t, std::size_t open);

// The pupil's field with what is only presentation put right.
Presented presentation(const LineContext &c, int field, std::string_view pupil);
// The right field written another way: what to change.
Diagnosis presentationDiagnosis(const LineContext &c, int field, const Presented &p);

// "Votre expression est juste ; seule l'écriture change.", by line.
std::string rightButWritten(const LineContext &c);
// The opening sentence, then each clause a sentence of its own.
std::string sentences(const std::string &opening, const std::vector<std::string> &clauses);
// The right line in another form than the one the line asks for.
Diagnosis otherForm(const LineContext &c, int field, Mistake mistake);

// Right, in another form: which one.
Diagnosis sameValue(const LineContext &c, int field, const ParsedLine &pupil, const ParsedLine &expected);
// "++", "+-", a "+" that opens, a useless zero: what is written in vain.
std::vector<std::string> redundantWriting(std::string_view t);
Diagnosis redundantDiagnosis(const LineContext &c, const std::vector<std::string> &found);

bool equalUpToSign(const LinearForm &a, const LinearForm &b);

} // namespace trevane::help_presentation
