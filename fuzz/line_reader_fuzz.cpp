// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the reader of a free line and to the judgement
// built on it, after two right lines of a system: nothing may crash,
// overflow or run long; a line read evaluates; a refusal says why; every
// verdict but a plain right one explains itself.
#include "algebra/reader.h"
#include "free/judgement.h"
#include "text_failure.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void fail(const char *what, std::string_view text)
{
    trevane::fuzz::failOn(what, text);
}

const trevane::FreeSystem &system()
{
    static const trevane::FreeSystem s = *trevane::readFreeSystem("x+14y=-57", "10x-10y=180").system;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const trevane::Reading reading = trevane::readLine(text);
    if (!reading.line) {
        if (reading.message.empty())
            fail("a refusal without its message", text);
    } else {
        for (const trevane::Equation &e : reading.line->equations)
            if (!trevane::evaluate(e).form)
                fail("an equation read that does not evaluate", text);
        if (reading.line->kind == trevane::Line::Kind::Conclusion
            && (!reading.line->pairX || !reading.line->pairY))
            fail("a conclusion without its two values", text);
    }
    (void)trevane::readExpression(text);

    trevane::FreeSolution solution(system());
    solution.add("x=-57-14y");
    solution.add("10(-57-14y)-10y=180");
    const trevane::FreeLineVerdict v = solution.add(text);
    if (v.verdict != trevane::FreeVerdict::Right && v.explanation.empty())
        fail("a verdict without its explanation", text);
    // The same line once more, after itself: the sequel of a wrong line, or right again.
    (void)solution.add(text);
    (void)solution.outcome();
    return 0;
}
