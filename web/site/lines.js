// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// The core's drawing of a system's two lines as SVG markup: the frame, the
// grid, the axes, both lines with their equations and the point with its
// coordinates, and the drawing in words for those who do not see it. The
// core decides every place; this only maps the plane onto the picture. And
// « Voir les droites »: the drawing in a dialog, which the guided drill and
// the free mode both open.

import { freeCore } from './free-core.js';
import { stylesheet } from './stylesheet.js';

/** @typedef {import('./core.js').LinesPlot} LinesPlot */
/** @typedef {import('./core.js').PlotPoint} PlotPoint */
/** @typedef {import('./core.js').PlotLabel} PlotLabel */

// The picture's own units: a square, with room around the frame for the
// axes' names and numbers.
const side = 400;
const margin = 28;
const frame = side - 2 * margin;
// The text's height and its gap to the anchor, as the core assumed them when
// it placed each text clear of the lines.
const fontSize = Math.round(frame / 26 * 100) / 100;
const gap = fontSize * 0.45;
// The two lines told apart without colour vision too: the second is dashed.
// Attributes, not a style sheet, so that the page's policy needs no change.
const colours = ['#1f4e9c', '#b03a12'];
const strokes = colours.map((colour, i) => `stroke="${colour}" stroke-width="2.5"${i === 1 ? ' stroke-dasharray="10 6"' : ''}`);

/** @param {[number, number]} fraction */
const value = ([numerator, denominator]) => numerator / denominator;

/** @param {string} text */
const escaped = (text) => text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

/** @param {number} n */
const round = (n) => Math.round(n * 100) / 100;

/**
 * Where a point of the plane stands in the picture.
 * @param {LinesPlot} plot
 * @param {number} x
 * @param {number} y
 * @returns {[number, number]}
 */
export function place(plot, x, y) {
  const unit = frame / plot.size;
  return [round(margin + (x - plot.left) * unit), round(side - margin - (y - plot.bottom) * unit)];
}

/**
 * @param {LinesPlot} plot
 * @param {PlotPoint} point
 */
const placed = (plot, [x, y]) => place(plot, value(x), value(y));

/**
 * A text beside its anchor, reading towards the inside of the frame.
 * @param {LinesPlot} plot
 * @param {PlotLabel} label
 * @param {string} text
 * @param {string} attributes
 */
function labelText(plot, label, text, attributes) {
  const [x, y] = placed(plot, label.at);
  const dx = { right: gap, centre: 0, left: -gap }[label.across];
  const anchor = { right: 'start', centre: 'middle', left: 'end' }[label.across];
  const dy = { above: -gap - fontSize * 0.2, level: fontSize * 0.3, below: gap + fontSize * 0.8 }[label.upright];
  return `<text ${attributes} x="${round(x + dx)}" y="${round(y + dy)}" text-anchor="${anchor}">${escaped(text)}</text>`;
}

/**
 * The drawing; ids prefixes the title's and description's ids, so that two
 * drawings can share a page.
 * @param {LinesPlot} plot
 * @param {string} ids
 */
export function linesSvg(plot, ids) {
  const right = plot.left + plot.size;
  const top = plot.bottom + plot.size;
  const parts = [];
  for (let v = plot.left; v <= right; v += plot.step) {
    const [x1, y1] = place(plot, v, plot.bottom);
    const [x2, y2] = place(plot, v, top);
    parts.push(`<line stroke="#d8d8d8" x1="${x1}" y1="${y1}" x2="${x2}" y2="${y2}"/>`);
  }
  for (let v = plot.bottom; v <= top; v += plot.step) {
    const [x1, y1] = place(plot, plot.left, v);
    const [x2, y2] = place(plot, right, v);
    parts.push(`<line stroke="#d8d8d8" x1="${x1}" y1="${y1}" x2="${x2}" y2="${y2}"/>`);
  }
  const [ox, oy] = place(plot, 0, 0);
  const [axisRight] = place(plot, right, 0);
  const [, axisTop] = place(plot, 0, top);
  const [axisLeft] = place(plot, plot.left, 0);
  const [, axisBottom] = place(plot, 0, plot.bottom);
  const [sx] = place(plot, plot.step, 0);
  const [, sy] = place(plot, 0, plot.step);
  parts.push(`<line stroke="#000" stroke-width="1.5" x1="${axisLeft}" y1="${oy}" x2="${axisRight}" y2="${oy}"/>`,
    `<line stroke="#000" stroke-width="1.5" x1="${ox}" y1="${axisBottom}" x2="${ox}" y2="${axisTop}"/>`,
    `<text x="${round(axisRight + 4)}" y="${round(oy + 4)}">x</text>`,
    `<text x="${ox}" y="${round(axisTop - 4)}" text-anchor="middle">y</text>`,
    `<text x="${round(ox - 3)}" y="${round(oy + 13)}" text-anchor="end">0</text>`,
    `<text x="${sx}" y="${round(oy + 13)}" text-anchor="middle">${plot.step}</text>`,
    `<text x="${round(ox - 4)}" y="${round(sy + 4)}" text-anchor="end">${plot.step}</text>`);
  plot.lines.forEach((line, i) => {
    const [x1, y1] = placed(plot, line.from);
    const [x2, y2] = placed(plot, line.to);
    parts.push(`<line class="droite-${i + 1}" ${strokes[i]} x1="${x1}" y1="${y1}" x2="${x2}" y2="${y2}"/>`);
  });
  plot.lines.forEach((line, i) => parts.push(labelText(plot, line.label, line.text, `fill="${colours[i]}"`)));
  const [px, py] = placed(plot, plot.point);
  const [, foot] = place(plot, 0, 0);
  parts.push(`<line stroke="#000" stroke-dasharray="2 3" x1="${px}" y1="${py}" x2="${px}" y2="${foot}"/>`,
    `<line stroke="#000" stroke-dasharray="2 3" x1="${px}" y1="${py}" x2="${ox}" y2="${py}"/>`,
    `<circle fill="#000" cx="${px}" cy="${py}" r="4"/>`,
    labelText(plot, plot.pointLabel, plot.pointText, 'font-weight="bold"'));
  return `<svg xmlns="http://www.w3.org/2000/svg" class="droites" viewBox="0 0 ${side} ${side}" font-size="${fontSize}" role="img" `
    + `aria-labelledby="${ids}-titre ${ids}-desc"><title id="${ids}-titre">Les droites du système</title>`
    + `<desc id="${ids}-desc">${escaped(plot.spokenDescription)}</desc>${parts.join('')}</svg>`;
}

const DIALOG_ID = 'droites';

/**
 * « Voir les droites »: the two lines of the system, as the page shows its
 * equations, in a dialog with the drawing in words and « Fermer », which
 * hands the focus back where it was. Resolves once the dialog is open;
 * rejects when the core's lazy module cannot come (the network cut).
 * @param {string} firstEquation
 * @param {string} secondEquation
 */
export async function showLines(firstEquation, secondEquation) {
  const [core] = await Promise.all([freeCore(), stylesheet('lines.css')]);
  const reading = core.system(`${firstEquation} ; ${secondEquation}`);
  const plot = 'plot' in reading ? reading.plot : null;
  if (!plot) return;
  const opener = document.activeElement;
  document.getElementById(DIALOG_ID)?.remove();
  const dialog = document.createElement('dialog');
  dialog.id = DIALOG_ID;
  dialog.className = 'droites-boite';
  dialog.setAttribute('aria-labelledby', `${DIALOG_ID}-titre`);
  // The drawing's own description is its spoken form; the written one is for the eyes.
  dialog.innerHTML = `<h2 id="${DIALOG_ID}-titre">Les droites du système</h2>${linesSvg(plot, 'droites-dessin')}`
    + `<p id="${DIALOG_ID}-texte" aria-hidden="true">${escaped(plot.description)}</p>`
    + `<p class="droites-boutons"><button type="button" id="${DIALOG_ID}-fermer">Fermer</button></p>`;
  document.body.append(dialog);
  const close = /** @type {HTMLButtonElement} */ (dialog.querySelector(`#${DIALOG_ID}-fermer`));
  close.addEventListener('click', () => dialog.close());
  dialog.addEventListener('close', () => {
    dialog.remove();
    if (opener instanceof HTMLElement && opener.isConnected) opener.focus();
  }, { once: true });
  dialog.showModal();
  close.focus();
}
