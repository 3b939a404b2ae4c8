// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The free mode's scenarios of support/free-scenarios.mjs in WebKitGTK (WebKitWebDriver).
import { freeScenarios } from './support/free-scenarios.mjs';

freeScenarios('webkit');
