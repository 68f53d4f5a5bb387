// ごみ箱: the sets deleted from the folder, each to put back under its name
// (the server refuses when a set of that name is there again).
import { request } from './api.js';

export async function openTrashDialog(dialog, onRestored) {
  const list = dialog.querySelector('#trash-list');
  const fill = async () => {
    const { items } = await request('GET', '/api/trash');
    if (items.length === 0) {
      const empty = document.createElement('li');
      empty.textContent = 'ごみ箱は空です。';
      list.replaceChildren(empty);
      return;
    }
    list.replaceChildren(...items.map((item) => {
      const row = document.createElement('li');
      const text = document.createElement('span');
      const when = item.deletedAt ? new Date(item.deletedAt).toLocaleString('ja-JP') : '';
      text.textContent = `${item.title || '（題なし）'}（${item.name}）${when ? ` ${when} に削除` : ''}`;
      const restore = document.createElement('button');
      restore.type = 'button';
      restore.textContent = '元に戻す';
      restore.setAttribute('aria-label', `「${item.name}」を元に戻す`);
      const problem = document.createElement('span');
      problem.className = 'error';
      problem.setAttribute('role', 'alert');
      restore.addEventListener('click', async () => {
        try {
          const { name } = await request('POST', `/api/trash/${encodeURIComponent(item.trashId)}/restore`);
          await onRestored(name);
          await fill();
        } catch (error) {
          problem.textContent = error.message;
        }
      });
      row.append(text, restore, problem);
      return row;
    }));
  };
  await fill();
  dialog.showModal();
}
