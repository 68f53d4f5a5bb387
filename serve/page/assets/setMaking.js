// 新しい漢字データ and 再テスト: a set drawn by the server (from chosen kanji,
// or from the items a class got wrong), shown before it is kept, then
// created under the name the teacher gives; an existing set is never
// replaced (the server refuses the name, and the dialog says so).
import { request } from './api.js';
import { lineLabel } from './setFields.js';

const newSeed = () => Math.floor(Math.random() * 2 ** 31);
const toHalfWidthDigits = (text) => text.replace(/[０-９]/g, (d) => String.fromCharCode(d.charCodeAt(0) - 0xfee0));

function showLines(pre, lines) {
  pre.textContent = lines.map((line, i) => `${lineLabel(i)}\t${line}`).join('\n');
}

// Runs one making dialog: draw() answers {lines, notes}; on 作る the set is
// created and the dialog resolves with its name (or null when cancelled).
function runMakingDialog(dialog, parts, draw) {
  let made = null;
  const tell = (text) => { parts.notes.textContent = text; };
  const redraw = async () => {
    tell('');
    try {
      made = await draw();
      showLines(parts.preview, made.lines);
      tell((made.notes ?? []).join('\n'));
    } catch (error) {
      made = null;
      parts.preview.textContent = '';
      tell(error.message);
    }
  };
  parts.preview.textContent = '';
  tell('');
  dialog.showModal();
  return new Promise((resolve) => {
    const create = async () => {
      if (!made) await redraw();
      if (!made) return;
      const name = parts.name.value.trim();
      try {
        await request('POST', '/api/sets', { name, lines: made.lines });
        finish(name);
      } catch (error) {
        tell(error.message);
      }
    };
    const listeners = [[parts.draw, redraw], [parts.create, create], ...(parts.extra ?? [])];
    const finish = (name) => {
      for (const [button, listener] of listeners) button.removeEventListener('click', listener);
      dialog.removeEventListener('close', onClose);
      if (dialog.open) dialog.close();
      resolve(name);
    };
    const onClose = () => finish(null);
    for (const [button, listener] of listeners) button.addEventListener('click', listener);
    dialog.addEventListener('close', onClose);
  });
}

export function openMakeDialog(dialog, grades, grade) {
  const $ = (id) => dialog.querySelector(id);
  const gradeBox = $('#make-grade');
  gradeBox.replaceChildren(...grades.map((g) => new Option(`${g}年`, String(g))));
  gradeBox.value = String(grade >= 1 ? grade : grades[0]);
  const reading = $('#make-reading');
  const writing = $('#make-writing');
  const showWriting = () => { writing.textContent = `書き取り ${10 - Math.min(10, Math.max(0, Number(reading.value) || 0))} 問`; };
  reading.oninput = showWriting;
  showWriting();
  let seed = newSeed();
  const draw = () => {
    const kanji = [...$('#make-kanji').value].filter((c) => /\p{Script=Han}/u.test(c)).join('');
    if (kanji === '') throw new Error('漢字を入れて下さい。');
    return request('POST', '/api/make', {
      grade: Number(gradeBox.value), kanji, readingItems: Number(reading.value) || 0, seed,
    });
  };
  const again = $('#make-again');
  const parts = {
    preview: $('#make-preview'), notes: $('#make-notes'), name: $('#make-name'), draw: $('#make-draw'),
    create: $('#make-create'), extra: [[again, () => { seed = newSeed(); parts.draw.click(); }]],
  };
  return runMakingDialog(dialog, parts, draw);
}

// "3,7" or "３、７" → [3, 7]
export function itemNumbers(text) {
  return toHalfWidthDigits(text).split(/[\s,、，]+/).filter(Boolean).map(Number);
}

export function openRetestDialog(dialog, sets, currentName) {
  const $ = (id) => dialog.querySelector(id);
  const rows = $('#retest-rows');
  const addRow = (name) => {
    const row = document.createElement('div');
    row.className = 'row retest-row';
    const select = document.createElement('select');
    select.setAttribute('aria-label', 'データ');
    select.replaceChildren(...sets.map((set) => new Option(`${set.title}（${set.name}）`, set.name)));
    if (name) select.value = name;
    const numbers = document.createElement('input');
    numbers.type = 'text';
    numbers.inputMode = 'numeric';
    numbers.placeholder = '例: 3,7';
    numbers.setAttribute('aria-label', '問題の番号');
    row.append(select, numbers);
    rows.append(row);
  };
  rows.replaceChildren();
  addRow(currentName ?? sets[0]?.name);
  $('#retest-name').value = currentName ? `${currentName.replace(/\.dat$/, '')}-再テスト.dat` : '再テスト.dat';
  const add = () => addRow(sets[0]?.name);
  const draw = () => {
    const items = [...rows.querySelectorAll('.retest-row')].flatMap((row) => {
      const [select, numbers] = row.querySelectorAll('select, input');
      return itemNumbers(numbers.value).map((item) => ({ name: select.value, item }));
    });
    if (items.length === 0) throw new Error('間違えた問題の番号を入れて下さい。');
    return request('POST', '/api/retest', { items });
  };
  const parts = {
    preview: $('#retest-preview'), notes: $('#retest-notes'), name: $('#retest-name'), draw: $('#retest-draw'),
    create: $('#retest-create'), extra: [[$('#retest-add'), add]],
  };
  return runMakingDialog(dialog, parts, draw);
}
