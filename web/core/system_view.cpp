// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_view.h"

#include "system/spoken.h"

#include <cctype>
#include <vector>

namespace trevane::web {

// Builds the status line and the "system" member. The status is gathered as optional parts, then
// joined with commas, so that a part left out leaves no stray separator: an unnamed series at the
// usual level, with index 3 and count 0, gives "Système 3".
std::string seriesStatus(std::uint32_t seed, bool named, Level level, int index, int count)
{
    std::vector<std::string> parts;
    if (named)
        parts.push_back("Série " + std::to_string(seed));
    if (level != defaultLevel)
        parts.push_back("niveau " + std::to_string(levelNumber(level)));
    if (index > 0)
        parts.push_back("système " + std::to_string(index)
                        + (count > 0 ? " sur " + std::to_string(count) : std::string()));
    std::string status;
    for (const std::string &part : parts)
        status += (status.empty() ? "" : ", ") + part;
    // With no part at all there is no first letter to raise. The cast keeps toupper defined for
    // negative char values.
    if (!status.empty())
        status[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(status[0])));
    return status;
}

void writeSystem(JsonWriter &json, const ExerciseState *system)
{
    json.key("system");
    if (!system) {
        json.null();
        return;
    }
    // The spoken form is made from these same two texts, so it follows what is shown.
    const std::string first = formatEquation(system->a1, system->b1, system->c1);
    const std::string second = formatEquation(system->a2, system->b2, system->c2);
    json.beginObject().key("eq1").value(first).key("eq2").value(second);
    json.key("spoken").value(spokenSystem(first, second)).endObject();
}

} // namespace trevane::web
