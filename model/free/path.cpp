// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pupil's path, not yet recognised: no hint is offered until the
// recognition of the methods is in.
#include "free/path.h"

namespace trevane {

FreePath freePath(const FreeSystem &, const std::vector<std::string> &)
{
    return {};
}

} // namespace trevane
