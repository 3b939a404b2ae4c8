// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's guide as a page of the site, made from docs/guide-enseignant.md
// so that the guide has one source. It reads the little Markdown the guide
// uses: headings, paragraphs, lists (one level, numbered or not), **bold**,
// `code` and [links](address), and pictures on a line of their own, which it
// leaves out; anything else is refused, so that a new
// construct in the guide is noticed at build time rather than shown raw.
//
// node web/tools/guide-page.mjs GUIDE.md OUT.html, or writeGuidePage().

import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

/** @param {string} text */
function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

/** Bold, code and links inside a line; the rest is text. @param {string} text */
export function inline(text) {
  const parts = text.split(/(`[^`]+`)/);
  return parts.map((part) => {
    if (part.startsWith('`') && part.endsWith('`') && part.length > 1)
      return `<code>${escapeHtml(part.slice(1, -1))}</code>`;
    return escapeHtml(part)
      .replace(/\*\*([^*]+)\*\*/g, '<strong>$1</strong>')
      .replace(/\[([^\]]+)\]\(([^)\s]+)\)/g, '<a href="$2">$1</a>');
  }).join('');
}

/** The body's HTML and the title. @param {string} markdown */
export function guideHtml(markdown) {
  // A picture on a line of its own stays in the documents beside the guide:
  // the site keeps its weight, and the page its text.
  const lines = markdown.split('\n')
    .filter((line) => !/^<!--.*-->$/.test(line.trim()) && !/^!\[[^\]]*\]\([^)\s]+\)$/.test(line.trim()));
  const out = [];
  let title = '';
  let list = null; // 'ul' or 'ol' while a list is open
  let paragraph = [];
  const flush = () => {
    if (paragraph.length > 0) out.push(`<p>${inline(paragraph.join(' '))}</p>`);
    paragraph = [];
  };
  const closeList = () => {
    if (list) out.push(`</li></${list}>`);
    list = null;
  };
  for (const raw of lines) {
    const line = raw.trimEnd();
    const heading = /^(#{1,3}) (.+)$/.exec(line);
    const item = /^(- |\d+\. )(.+)$/.exec(line);
    const nested = /^ {2,}(- )(.+)$/.exec(line);
    if (line === '') {
      flush();
      continue;
    }
    if (heading) {
      flush();
      closeList();
      const level = heading[1].length;
      if (level === 1) title = heading[2];
      out.push(`<h${level}>${inline(heading[2])}</h${level}>`);
    } else if (item) {
      flush();
      const kind = item[1] === '- ' ? 'ul' : 'ol';
      if (list && list !== kind) closeList();
      out.push(list ? `</li><li>${inline(item[2])}` : `<${kind}><li>${inline(item[2])}`);
      list = kind;
    } else if (nested && list) {
      // One line under an item: a sub-list of plain items.
      const last = out.length - 1;
      out[last] = out[last].endsWith('</ul>')
        ? out[last].replace(/<\/ul>$/, `<li>${inline(nested[2])}</li></ul>`)
        : `${out[last]}<ul><li>${inline(nested[2])}</li></ul>`;
    } else if (/^\s*([|>]|```|\* )/.test(line)) {
      throw new Error(`guide: not read by guide-page.mjs: ${line}`);
    } else if (list && /^ {2,}\S/.test(line)) {
      out[out.length - 1] += ` ${inline(line.trim())}`;
    } else {
      closeList();
      paragraph.push(line.trim());
    }
  }
  flush();
  closeList();
  return { title, body: out.join('\n') };
}

/**
 * A page of its own, styled by guide.css (a file, not inline, so that a host's
 * strict content-security policy lets it through), readable printed too.
 * @param {string} markdown
 */
export function guidePage(markdown) {
  const { title, body } = guideHtml(markdown);
  return `<!doctype html>
<!-- SPDX-FileCopyrightText: 2026 The Trevane developers -->
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<!-- Made from docs/guide-enseignant.md by web/tools/guide-page.mjs: edit the guide there. -->
<html lang="fr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)}</title>
<link rel="icon" href="icons/trevane.svg" type="image/svg+xml">
<link rel="stylesheet" href="guide.css">
</head>
<body>
<a class="back" href="index.html">← Retour à l'exercice</a>
<main>
${body}
</main>
</body>
</html>
`;
}

/** @param {string} guide the Markdown file @param {string} out the page to write */
export function writeGuidePage(guide, out) {
  writeFileSync(out, guidePage(readFileSync(guide, 'utf8')));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [guide, out] = process.argv.slice(2);
  if (!guide || !out) {
    console.error('usage: guide-page.mjs GUIDE.md OUT.html');
    process.exit(2);
  }
  writeGuidePage(guide, out);
}
