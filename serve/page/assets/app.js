// The page of quillet-serve: the folder's sets, one set open in labelled
// fields, the print settings and a live preview, and the commands that save
// the set and its sheets. Each part lives in its own module; this one joins
// them and keeps what is open.
import { ApiError, refreshSession, request, setPath, whenLoginNeeded } from './api.js';
import { listPngPages, openPdfForPrinting, savePdf } from './downloads.js';
import { askForLogin } from './login.js';
import { Preview } from './preview.js';
import { PrintOptions } from './printOptions.js';
import { openRubyDialog } from './rubyDialog.js';
import { SetFields } from './setFields.js';
import { openMakeDialog, openRetestDialog } from './setMaking.js';
import { openTrashDialog } from './trashDialog.js';

const $ = (selector) => document.querySelector(selector);
const gradeCheckDelay = 300;

const state = {
  catalogue: null,
  sets: [],
  open: null, // {name, etag, encoding}
  dirty: false,
};

function tell(message, kind = 'info') {
  const status = $('#status');
  status.textContent = message;
  status.className = `status ${kind}`;
}
const tellError = (error) => tell(error.message, 'error');

// Runs a command from a button, saying what went wrong instead of failing quietly.
function command(button, action) {
  $(button).addEventListener('click', async () => {
    try {
      await action();
    } catch (error) {
      tellError(error);
    }
  });
}

const fields = new SetFields($('#fields'), () => edited());
const printOptions = new PrintOptions($('#print-options'), () => refreshPreview());
const preview = new Preview($('#preview'), $('#findings'), $('#findings-list'), tellError);

const job = () => ({ lines: fields.lines(), ...printOptions.settings() });
const baseName = () => state.open.name.replace(/\.dat$/i, '');
const grade = () => Number($('#grade').value);

function refreshPreview() {
  if (state.open) preview.later(job());
}

let gradeTimer = null;
function edited() {
  state.dirty = true;
  tell('保存していない変更があります。');
  clearTimeout(gradeTimer);
  gradeTimer = setTimeout(checkGrade, gradeCheckDelay);
  refreshPreview();
}

async function checkGrade() {
  if (!state.open) return;
  if (grade() === 0) {
    fields.showMarks([]);
    $('#unlearned').textContent = '';
    return;
  }
  try {
    const { marks, unlearned } = await request('POST', '/api/grade-check', { lines: fields.lines(), grade: grade() });
    fields.showMarks(marks);
    $('#unlearned').textContent = unlearned > 0 ? `未習の漢字 ${unlearned} 字` : '';
  } catch (error) {
    tellError(error);
  }
}

function showSetList() {
  const list = $('#set-list');
  if (state.sets.length === 0) {
    const empty = document.createElement('li');
    empty.className = 'empty';
    empty.textContent = 'このフォルダに漢字データはありません。';
    list.replaceChildren(empty);
    return;
  }
  list.replaceChildren(...state.sets.map((set) => {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'set';
    button.dataset.name = set.name;
    if (state.open?.name === set.name) button.setAttribute('aria-current', 'true');
    const title = document.createElement('span');
    title.className = 'title';
    title.textContent = set.title || '（題なし）';
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = set.name;
    button.append(title, name);
    if (set.grade >= 1) {
      const mark = document.createElement('span');
      mark.className = 'grade-mark';
      mark.textContent = `${set.grade}年`;
      button.append(mark);
    }
    button.addEventListener('click', () => openSet(set.name).catch(tellError));
    item.append(button);
    return item;
  }));
}

async function loadSetList() {
  state.sets = (await request('GET', '/api/sets')).sets;
  showSetList();
}

function setCommandsEnabled(enabled) {
  for (const id of ['#save', '#save-pdf', '#print', '#save-png', '#ruby', '#delete']) $(id).disabled = !enabled;
}

async function openSet(name) {
  if (state.dirty && !confirm(`「${state.open.name}」に保存していない変更があります。変更を捨てて開きますか？`)) return;
  const set = await request('GET', setPath(name));
  state.open = { name, etag: set.etag, encoding: set.encoding };
  state.dirty = false;
  fields.show(set.lines);
  $('#editor-heading').textContent = name;
  $('#encoding').textContent = set.encoding ? `文字コード: ${set.encoding.toUpperCase()}` : '';
  const listed = state.sets.find((s) => s.name === name);
  if (listed?.grade >= 1) $('#grade').value = String(listed.grade);
  setCommandsEnabled(true);
  showSetList();
  tell(`「${name}」を開きました。`);
  checkGrade();
  preview.now(job());
}

function closeSet() {
  state.open = null;
  state.dirty = false;
  fields.show([]);
  $('#editor-heading').textContent = 'データを選んでください';
  $('#encoding').textContent = '';
  $('#unlearned').textContent = '';
  setCommandsEnabled(false);
  preview.clear();
}

async function putLines(etag) {
  const saved = await request('PUT', setPath(state.open.name), { lines: fields.lines() }, { 'If-Match': etag });
  state.open.etag = saved.etag;
  state.dirty = false;
  tell(`「${state.open.name}」を保存しました。`);
  await loadSetList();
}

// Someone saved the set after it was opened here: nothing is written, the
// teacher's text stays in the fields, and the teacher chooses what happens.
function resolveConflict(error) {
  const dialog = $('#conflict-dialog');
  const current = error.body?.current;
  $('#conflict-message').textContent = error.message;
  tell(error.message, 'error');
  dialog.showModal();
  $('#conflict-overwrite').onclick = async () => {
    dialog.close();
    try {
      await putLines(current.etag);
    } catch (again) {
      if (again instanceof ApiError && again.status === 412) resolveConflict(again);
      else tellError(again);
    }
  };
  $('#conflict-reload').onclick = () => {
    dialog.close();
    fields.show(current.lines);
    state.open.etag = current.etag;
    state.dirty = false;
    tell(`「${state.open.name}」を、先に保存された内容で開き直しました。`);
    checkGrade();
    refreshPreview();
  };
  $('#conflict-cancel').onclick = () => dialog.close();
}

async function save() {
  if (!state.open) return;
  try {
    await putLines(state.open.etag);
  } catch (error) {
    if (error instanceof ApiError && error.status === 412 && error.body?.current) resolveConflict(error);
    else throw error;
  }
}

function wireCommands() {
  command('#save', save);
  command('#save-pdf', async () => {
    await savePdf(job(), baseName());
    tell(`「${baseName()}.pdf」を保存しました。`);
  });
  command('#print', async () => {
    await openPdfForPrinting(job());
    tell('新しいタブで PDF を開きました。ブラウザの印刷から印刷してください。');
  });
  command('#save-png', async () => {
    const dialog = $('#png-dialog');
    await listPngPages(job(), baseName(), $('#png-list'));
    dialog.showModal();
  });
  command('#ruby', async () => {
    if (grade() === 0) {
      tell('学年を選んでください。', 'error');
      return;
    }
    const result = await openRubyDialog($('#ruby-dialog'), fields.lines(), grade());
    if (result.none) tell(`${grade()} 年までに習わない漢字で、ルビのないものはありません。`);
    if (!result.lines) return;
    fields.setLines(result.lines);
    edited();
  });
  command('#delete', async () => {
    const name = state.open.name;
    if (!confirm(`「${name}」をごみ箱に移しますか？（ごみ箱から元に戻せます）`)) return;
    await request('DELETE', setPath(name));
    closeSet();
    await loadSetList();
    tell(`「${name}」をごみ箱に移しました。`);
  });
  command('#make', async () => {
    const name = await openMakeDialog($('#make-dialog'), state.catalogue.grades, grade());
    if (name) await made(name);
  });
  command('#retest', async () => {
    const name = await openRetestDialog($('#retest-dialog'), state.sets, state.open?.name);
    if (name) await made(name);
  });
  command('#trash', () => openTrashDialog($('#trash-dialog'), async (name) => {
    await loadSetList();
    tell(`「${name}」を元に戻しました。`);
  }));
  $('#grade').addEventListener('change', checkGrade);
  for (const close of document.querySelectorAll('[data-close]'))
    close.addEventListener('click', () => close.closest('dialog').close());
  document.addEventListener('keydown', (event) => {
    if ((event.ctrlKey || event.metaKey) && event.key === 's') {
      event.preventDefault();
      if (state.open) save().catch(tellError);
    }
  });
  window.addEventListener('beforeunload', (event) => {
    if (state.dirty) event.preventDefault();
  });
}

async function made(name) {
  state.dirty = false;
  await loadSetList();
  await openSet(name);
  tell(`「${name}」を作りました。`);
}

async function loggedIn() {
  const session = await refreshSession();
  if (session.passwordRequired && !session.loggedIn) await askForLogin($('#login-dialog'));
}

async function start() {
  wireCommands();
  let loggingIn = null;
  whenLoginNeeded(() => {
    loggingIn ??= askForLogin($('#login-dialog')).then(() => { loggingIn = null; });
  });
  try {
    await loggedIn();
    state.catalogue = await request('GET', '/api/catalogue');
    $('#grade').append(...state.catalogue.grades.map((g) => new Option(`${g}年`, String(g))));
    printOptions.show(state.catalogue);
    await loadSetList();
    document.body.dataset.ready = 'true';
  } catch (error) {
    tellError(error);
  }
}

start();
