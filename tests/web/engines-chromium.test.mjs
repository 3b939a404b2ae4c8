// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scenarios of support/scenarios.mjs in Chromium (playwright-core).
import { engineScenarios } from './support/scenarios.mjs';

engineScenarios('chromium');
