// The live preview: every page of the job as the server draws it, asked for
// again a moment after the teacher stops typing, and the findings about the
// sheets listed above the pages. An answer that comes after a newer request
// was sent is dropped, so the pages always show the latest text.
import { request } from './api.js';
import { pngPages } from './sheetPages.js';

const previewDpi = 96;
const quietMilliseconds = 400;

export class Preview {
  constructor(container, findingsCount, findingsList, onError) {
    this.container = container;
    this.findingsCount = findingsCount;
    this.findingsList = findingsList;
    this.onError = onError;
    this.timer = null;
    this.generation = 0;
    this.urls = [];
  }

  clear() {
    clearTimeout(this.timer);
    ++this.generation;
    this.replacePages([]);
    this.findingsCount.textContent = '';
    this.findingsList.replaceChildren();
  }

  later(job) {
    clearTimeout(this.timer);
    this.container.classList.add('stale');
    this.timer = setTimeout(() => this.now(job), quietMilliseconds);
  }

  async now(job) {
    clearTimeout(this.timer);
    const generation = ++this.generation;
    this.container.setAttribute('aria-busy', 'true');
    try {
      const pages = await pngPages(job, previewDpi, () => generation === this.generation);
      if (!pages) return;
      const { blobs, findings } = pages;
      const listed = findings > 0 ? await request('POST', '/api/sheets', { ...job, findings: true }) : { findings: [] };
      if (generation !== this.generation) return;
      this.replacePages(blobs);
      this.showFindings(findings, listed.findings ?? []);
      this.container.classList.remove('stale');
      this.container.dataset.generation = String(generation);
    } catch (error) {
      if (generation === this.generation) this.onError(error);
    } finally {
      if (generation === this.generation) this.container.removeAttribute('aria-busy');
    }
  }

  replacePages(blobs) {
    for (const url of this.urls) URL.revokeObjectURL(url);
    this.urls = blobs.map((blob) => URL.createObjectURL(blob));
    this.container.replaceChildren(...this.urls.map((url, i) => {
      const figure = document.createElement('figure');
      const image = document.createElement('img');
      image.src = url;
      image.alt = `${i + 1} ページ目`;
      const caption = document.createElement('figcaption');
      caption.textContent = `${i + 1} / ${this.urls.length} ページ`;
      figure.append(image, caption);
      return figure;
    }));
  }

  showFindings(count, findings) {
    this.findingsCount.textContent = count > 0 ? `気になる点が ${count} 件あります` : '';
    this.findingsList.replaceChildren(...findings.map((finding) => {
      const item = document.createElement('li');
      item.textContent = `${finding.page} ページ: ${finding.message}`;
      return item;
    }));
  }
}
