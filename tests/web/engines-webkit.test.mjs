// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scenarios of support/scenarios.mjs in WebKitGTK (WebKitWebDriver under Xvfb).
import { engineScenarios } from './support/scenarios.mjs';

engineScenarios('webkit');
