// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the form's fixed texts (the core's form(): the window's caption, the
// controls' captions, the fields' names and examples, the choices' items) into
// the page's HTML at build time, so that its first paint shows them and the
// page's script has nothing to write before the first system.

/** @typedef {{text: string, hint?: string, spokenHint?: string, name?: string, description?: string, items?: string[]}} FormControl */
/** @typedef {{caption: string, controls: Record<string, FormControl>}} FormTexts */

// Written by the page as the exercise goes (the system, the substitution
// sentence and the factor): their captions in the form are the window's
// placeholders.
const writtenLater = ['eq1', 'eq2', 'inc6', 'L3'];

/** @param {string} text */
const escapeText = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
/** @param {string} text */
const escapeAttribute = (text) => escapeText(text).replace(/"/g, '&quot;');
/** @param {string} text */
const escapeRegExp = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/**
 * The opening tag of the element with this id, or null.
 * @param {string} html
 * @param {string} id
 */
function openingTag(html, id) {
  return new RegExp(`<([a-zA-Z][a-zA-Z0-9]*)\\b[^>]*\\sid="${escapeRegExp(id)}"[^>]*>`).exec(html);
}

/**
 * Replaces the text of the element with this id, which must hold text only.
 * @param {string} html
 * @param {string} id
 * @param {string} text
 * @param {(tag: string) => string} [retag] rewrites the opening tag
 */
function setElementText(html, id, text, retag = (tag) => tag) {
  const open = openingTag(html, id);
  if (!open) throw new Error(`index.html: no element #${id}`);
  const start = open.index + open[0].length;
  const close = html.indexOf('<', start);
  if (html.slice(close, close + open[1].length + 3).toLowerCase() !== `</${open[1].toLowerCase()}>`)
    throw new Error(`index.html: #${id} holds more than text`);
  return html.slice(0, open.index) + retag(open[0]) + escapeText(text) + html.slice(close);
}

/**
 * @param {string} tag
 * @param {string} name
 * @param {string} value
 */
function withAttribute(tag, name, value) {
  if (new RegExp(`\\s${name}=`).test(tag)) return tag;
  return tag.replace(/\s*\/?>$/, (end) => ` ${name}="${escapeAttribute(value)}"${end}`);
}

/**
 * @param {string} html the page
 * @param {FormTexts} form what core.form() answers
 * @returns {string} the page with the texts written in
 */
export function fillForm(html, form) {
  const title = /<title>[^<]*<\/title>/;
  if (!title.test(html)) throw new Error('index.html: no <title>');
  let page = html.replace(title, () => `<title>${escapeText(form.caption)}</title>`);
  for (const [name, control] of Object.entries(form.controls)) {
    if (control.items) {
      control.items.forEach((item, index) => {
        // The item's caption is the span beside its radio button.
        const option = new RegExp(`(<input\\b[^>]*\\sid="${escapeRegExp(`${name}-${index}`)}"[^>]*>)<span>[^<]*</span>`);
        if (!option.test(page)) throw new Error(`index.html: no option #${name}-${index} with its caption`);
        page = page.replace(option, (_, input) => `${input}<span>${escapeText(item)}</span>`);
      });
      continue;
    }
    const open = openingTag(page, name);
    // The form also describes controls the page does not have.
    if (!open || writtenLater.includes(name)) continue;
    if (open[1].toLowerCase() === 'input') {
      const label = new RegExp(`(<label\\b[^>]*\\sfor="${escapeRegExp(name)}"[^>]*>)[^<]*</label>`);
      page = page.replace(label, (_, tag) => `${tag}${escapeText(control.name ?? control.text.trim())}</label>`);
      if (openingTag(page, `${name}-hint`))
        page = setElementText(page, `${name}-hint`, control.hint ?? control.description ?? '');
      // What a screen reader hears instead: the hint with its signs in words
      // (the core's spoken form), to which the page adds the example.
      const spoken = control.spokenHint ?? control.description ?? '';
      if (openingTag(page, `${name}-said`))
        page = setElementText(page, `${name}-said`, spoken, (tag) => withAttribute(tag, 'data-hint', spoken));
      // Pupils type mathematics: no completion, spelling or capitals.
      const input = /** @type {RegExpExecArray} */ (openingTag(page, name));
      let tag = input[0];
      for (const [attribute, value] of [['autocomplete', 'off'], ['spellcheck', 'false'],
        ['autocapitalize', 'off'], ['autocorrect', 'off']])
        tag = withAttribute(tag, attribute, value);
      page = page.slice(0, input.index) + tag + page.slice(input.index + input[0].length);
    } else if (name === 'GroupBox1') {
      page = setElementText(page, 'GroupBox1-title', control.text);
    } else {
      // The operators' signs are read as words ("fois", not the letter x).
      page = setElementText(page, name, control.text, (tag) =>
        open[1].toLowerCase() === 'button' && control.name ? withAttribute(tag, 'aria-label', control.name) : tag);
    }
  }
  return page;
}
