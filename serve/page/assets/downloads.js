// What leaves the page as files: the job's PDF saved or opened in a new tab
// for the browser's own printing, and its pages saved as PNG images.
import { send } from './api.js';
import { pngPages } from './sheetPages.js';

const imageDpi = 150;

function saveBlob(blob, fileName) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

export async function savePdf(job, baseName) {
  const response = await send('POST', '/api/sheets', { ...job, format: 'pdf' });
  saveBlob(await response.blob(), `${baseName}.pdf`);
}

// The tab is opened before the PDF is asked for: a browser lets a page open
// a tab only in direct answer to a tap or a click.
export async function openPdfForPrinting(job) {
  const tab = window.open('', '_blank');
  if (tab) tab.document.title = '印刷用の PDF を作っています…';
  try {
    const response = await send('POST', '/api/sheets', { ...job, format: 'pdf' });
    const url = URL.createObjectURL(await response.blob());
    if (tab) tab.location.href = url;
    else window.location.href = url;
  } catch (error) {
    tab?.close();
    throw error;
  }
}

// One link per page, each saving one PNG: a browser refuses, or asks about,
// several downloads started by one tap.
export async function listPngPages(job, baseName, list) {
  const { blobs } = await pngPages(job, imageDpi);
  list.replaceChildren(...blobs.map((blob, i) => {
    const item = document.createElement('li');
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = `${i + 1} ページ目を保存（${baseName}-p${i + 1}.png）`;
    button.addEventListener('click', () => saveBlob(blob, `${baseName}-p${i + 1}.png`));
    item.append(button);
    return item;
  }));
}
