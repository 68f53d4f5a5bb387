// ふりがなを付ける: the server's ruby suggestions for the kanji a class has
// not learned, each to confirm, edit or drop before it is written into the
// line, in the same marks the window writes (駅《えき》, ｜電《でん》).
import { request } from './api.js';
import { lineLabel } from './setFields.js';

const takesRuby = (character) => /[\p{Script=Han}々〆ヶ]/u.test(character ?? '');

// The line with each piece {start, end, reading} (code points, in order)
// written in as ruby. The bar goes before a base that a kanji touches, so
// that the mark covers only the base.
export function withRubyMarks(line, pieces) {
  const characters = [...line];
  let out = '';
  let at = 0;
  for (const piece of pieces) {
    out += characters.slice(at, piece.start).join('');
    if (takesRuby(characters[piece.start - 1]) || takesRuby(characters[piece.end])) out += '｜';
    out += `${characters.slice(piece.start, piece.end).join('')}《${piece.reading}》`;
    at = piece.end;
  }
  return out + characters.slice(at).join('');
}

// Each suggestion's line is counted from 1, as the server counts lines.
export async function openRubyDialog(dialog, lines, grade) {
  const { suggestions } = await request('POST', '/api/ruby', { lines, grade });
  if (suggestions.length === 0) return { none: true };
  const body = dialog.querySelector('tbody');
  body.replaceChildren(...suggestions.map((suggestion, i) => {
    const row = document.createElement('tr');
    row.innerHTML = '<td><input type="checkbox" checked></td><td></td><td></td><td><input type="text" lang="ja"></td>';
    const [use, reading] = row.querySelectorAll('input');
    use.setAttribute('aria-label', `${lineLabel(suggestion.line - 1)}の「${suggestion.surface}」に付ける`);
    reading.setAttribute('aria-label', `「${suggestion.surface}」の読み`);
    reading.value = suggestion.reading ?? '';
    row.cells[1].textContent = lineLabel(suggestion.line - 1);
    row.cells[2].textContent = suggestion.surface;
    row.dataset.index = String(i);
    return row;
  }));
  dialog.showModal();
  return new Promise((resolve) => {
    const apply = dialog.querySelector('#ruby-apply');
    const done = (result) => {
      apply.removeEventListener('click', onApply);
      dialog.removeEventListener('close', onClose);
      resolve(result);
    };
    const onApply = () => {
      const chosen = [...body.rows].map((row) => {
        const [use, reading] = row.querySelectorAll('input');
        return { ...suggestions[Number(row.dataset.index)], use: use.checked, reading: reading.value.trim() };
      }).filter((piece) => piece.use && piece.reading !== '');
      const changed = lines.map((line, index) => withRubyMarks(line,
        chosen.filter((piece) => piece.line === index + 1).sort((a, b) => a.start - b.start)));
      dialog.close();
      done({ lines: changed });
    };
    const onClose = () => done({ cancelled: true });
    apply.addEventListener('click', onApply);
    dialog.addEventListener('close', onClose);
  });
}
