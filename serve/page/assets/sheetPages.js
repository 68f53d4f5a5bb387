// Every page of a job as PNG images: the first answer says how many pages the
// job has (X-Quillet-Pages) and how many findings (X-Quillet-Findings), then
// each further page is asked for in turn. stillWanted() is asked after each
// page, so that a preview overtaken by newer text stops early (null).
import { send } from './api.js';

export async function pngPages(job, dpi, stillWanted = () => true) {
  const first = await send('POST', '/api/sheets', { ...job, format: 'png', dpi, page: 1 });
  const pageCount = Number(first.headers.get('X-Quillet-Pages') || 1);
  const findings = Number(first.headers.get('X-Quillet-Findings') || 0);
  const blobs = [await first.blob()];
  for (let page = 2; page <= pageCount; ++page) {
    if (!stillWanted()) return null;
    const response = await send('POST', '/api/sheets', { ...job, format: 'png', dpi, page });
    blobs.push(await response.blob());
  }
  return { blobs, findings };
}
