// A small stand-in for quillet-serve, for working on the page without the
// real server: it serves serve/page/ and answers the API's routes from a
// folder of sets, drawing sheets with quillet-print (QUILLET_PRINT) and
// pdftoppm. Its grade marks, ruby, made sets and retests are canned. The
// browser tests never use it; they start the real quillet-serve.
//   node stand-in-server.mjs --listen 127.0.0.1:8080 --sets DIR [--password-file FILE]
// The password file here holds the password itself, in plain text.
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const argv = process.argv.slice(2);
const arg = (name, fallback) => (argv.includes(name) ? argv[argv.indexOf(name) + 1] : fallback);
if (argv[0] === '--add-password') {
  fs.writeFileSync(argv[1], fs.readFileSync(0, 'utf8').trim());
  process.exit(0);
}
const [host, port] = arg('--listen', '127.0.0.1:8080').split(':');
const setsDir = path.resolve(arg('--sets', '.'));
const passwordFile = arg('--password-file', null);
const password = passwordFile ? fs.readFileSync(passwordFile, 'utf8').trim() : null;
const pageDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const trashDir = path.join(setsDir, '.trash');
const quilletPrint = process.env.QUILLET_PRINT ?? 'quillet-print';
const sessions = new Map();

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css' };

function send(res, status, body, headers = {}) {
  const json = typeof body === 'object' && !Buffer.isBuffer(body);
  res.writeHead(status, { 'Content-Type': json ? 'application/json' : 'application/octet-stream', ...headers });
  res.end(json ? JSON.stringify(body) : body);
}
const fail = (res, status, error, extra = {}) => send(res, status, { error, ...extra });

function decode(bytes) {
  try {
    return { text: new TextDecoder('utf-8', { fatal: true }).decode(bytes), encoding: 'utf-8' };
  } catch {
    return { text: new TextDecoder('shift_jis').decode(bytes), encoding: 'cp932' };
  }
}
const readSet = (name) => {
  const { text, encoding } = decode(fs.readFileSync(path.join(setsDir, name)));
  const lines = text.replace(/\r?\n$/, '').split(/\r?\n/);
  return { lines, encoding, etag: `"${crypto.createHash('sha1').update(text).digest('hex').slice(0, 16)}"` };
};
const writeSet = (name, lines) => {
  const temporary = path.join(setsDir, `.${name}.tmp`);
  fs.writeFileSync(temporary, lines.join('\r\n') + '\r\n');
  fs.renameSync(temporary, path.join(setsDir, name));
};
const goodName = (name) => /^[^/.][^/]*\.dat$/.test(name) && Buffer.byteLength(name) <= 100;
const gradeOf = (lines) => {
  const m = `${lines[0] ?? ''}${lines[1] ?? ''}`.match(/([1-6１-６一二三四五六])年/);
  return m ? '1１一2２二3３三4４四5５五6６六'.indexOf(m[1]) / 3 + 1 | 0 : 0;
};

function sheets(body) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'standin-'));
  try {
    fs.writeFileSync(path.join(work, 'set.dat'), body.lines.join('\r\n') + '\r\n');
    const args = ['--template', String(body.template ?? 0), '--paper', body.paper ?? 'A4', '--answers', body.answers ?? 'none'];
    for (const [key, value] of Object.entries(body)) {
      if (['lines', 'template', 'paper', 'answers', 'format', 'dpi', 'page', 'findings', 'as-printed'].includes(key)) continue;
      if (value === true) args.push(`--${key}`);
      else if (value !== false && value !== '' && value != null) args.push(`--${key}`, String(value));
    }
    execFileSync(quilletPrint, [...args, '-o', path.join(work, 'out.pdf'), path.join(work, 'set.dat')], { stdio: 'pipe' });
    const pdf = fs.readFileSync(path.join(work, 'out.pdf'));
    const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [path.join(work, 'out.pdf')]).toString())[1]);
    if (body.findings) return { json: { count: 0, findings: [] }, pages };
    if (body.format !== 'png') return { bytes: pdf, type: 'application/pdf', pages };
    const page = String(Math.min(pages, body.page ?? 1));
    execFileSync('pdftoppm', ['-png', '-r', String(body.dpi ?? 150), '-f', page, '-l', page, '-singlefile',
      path.join(work, 'out.pdf'), path.join(work, 'page')]);
    return { bytes: fs.readFileSync(path.join(work, 'page.png')), type: 'image/png', pages };
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

async function api(req, res, route, session, body) {
  const changes = req.method !== 'GET';
  if (route === '/api/session')
    return send(res, 200, { loggedIn: !password || session.loggedIn, passwordRequired: !!password, token: session.token });
  if (route === '/api/login') {
    if (body.password !== password) return fail(res, 401, 'パスワードが違います。');
    session.loggedIn = true;
    return send(res, 200, { ok: true });
  }
  if (password && !session.loggedIn) return fail(res, 401, 'ログインしてください。');
  if (changes && req.headers['x-quillet-token'] !== session.token) return fail(res, 403, '操作の確認ができません。ページを読み込み直してください。');
  if (route === '/api/catalogue')
    return send(res, 200, {
      templates: ['一般用紙１（別紙に解答）', '一般用紙２（用紙左端に解答）', '低学年用紙１', '低学年用紙２', '中学年用紙１',
        '中学年用紙２', '高学年用紙１', '高学年用紙２', '高学年用紙３（１枚で２回テスト）'].map((name, number) => ({ number, name })),
      papers: ['A4', 'A5', 'B5', 'B6'],
      answers: ['none', 'print', 'reading-test', 'read-write'],
      options: [['practice-squares', '練習マスも印刷する'], ['guide-lines', '練習マスに補助線'], ['models', '練習マスにお手本'],
        ['filled-answers', '解答を問題用紙に書き込む'], ['box-numbers', '解答欄に番号'], ['shuffle', '並べ替え']]
        .map(([key, label]) => ({ key, label, type: 'bool' })).concat([{ key: 'seed', label: '並べ替えの種', type: 'int' }]),
      grades: [1, 2, 3, 4, 5, 6],
    });
  if (route === '/api/sets' && req.method === 'GET') {
    const names = fs.readdirSync(setsDir).filter((n) => n.endsWith('.dat') && !n.startsWith('.')).sort();
    return send(res, 200, { sets: names.map((name) => { const { lines } = readSet(name); return { name, title: lines[0], grade: gradeOf(lines), items: 10 }; }) });
  }
  if (route === '/api/sets' && req.method === 'POST') {
    if (!goodName(body.name)) return fail(res, 400, `「${body.name}」は名前に使えません。`);
    if (fs.existsSync(path.join(setsDir, body.name))) return fail(res, 409, `「${body.name}」はもうあります。`);
    writeSet(body.name, body.lines);
    return send(res, 201, { name: body.name, etag: readSet(body.name).etag });
  }
  const set = /^\/api\/sets\/([^/]+)$/.exec(route);
  if (set) {
    const name = decodeURIComponent(set[1]);
    if (!goodName(name) || !fs.existsSync(path.join(setsDir, name))) return fail(res, 404, `「${name}」はありません。`);
    const current = readSet(name);
    if (req.method === 'GET') return send(res, 200, { name, ...current }, { ETag: current.etag });
    if (req.method === 'PUT') {
      if (!req.headers['if-match']) return fail(res, 428, 'If-Match がありません。');
      if (req.headers['if-match'] !== current.etag)
        return fail(res, 412, `「${name}」は、ほかの人が先に保存しました。`, { current: { lines: current.lines, etag: current.etag } });
      writeSet(name, body.lines);
      const etag = readSet(name).etag;
      return send(res, 200, { etag }, { ETag: etag });
    }
    if (req.method === 'DELETE') {
      fs.mkdirSync(trashDir, { recursive: true });
      const trashId = `${Date.now()}-${name}`;
      fs.renameSync(path.join(setsDir, name), path.join(trashDir, trashId));
      return send(res, 200, { trashId });
    }
  }
  if (route === '/api/trash') {
    const ids = fs.existsSync(trashDir) ? fs.readdirSync(trashDir) : [];
    return send(res, 200, { items: ids.map((trashId) => ({ trashId, name: trashId.replace(/^\d+-/, ''),
      title: decode(fs.readFileSync(path.join(trashDir, trashId))).text.split(/\r?\n/)[0], deletedAt: new Date(Number(trashId.split('-')[0])).toISOString() })) });
  }
  const restore = /^\/api\/trash\/([^/]+)\/restore$/.exec(route);
  if (restore) {
    const trashId = decodeURIComponent(restore[1]);
    const name = trashId.replace(/^\d+-/, '');
    if (fs.existsSync(path.join(setsDir, name))) return fail(res, 409, `「${name}」はもうあります。`);
    fs.renameSync(path.join(trashDir, trashId), path.join(setsDir, name));
    return send(res, 200, { name });
  }
  if (route === '/api/sheets') {
    try {
      const out = sheets(body);
      if (out.json) return send(res, 200, out.json);
      return send(res, 200, out.bytes, { 'Content-Type': out.type, 'X-Quillet-Pages': String(out.pages), 'X-Quillet-Findings': '0' });
    } catch (e) {
      return fail(res, 400, `用紙を作れません（${String(e.stderr ?? e.message).trim()}）。`);
    }
  }
  const han = /\p{Script=Han}/u;
  if (route === '/api/grade-check') {
    const marks = [];
    body.lines.forEach((line, index) => {
      const chars = [...line];
      chars.forEach((c, i) => { if (han.test(c) && chars[i + 1] !== '《' && body.grade < 3) marks.push({ line: index + 1, start: i, end: i + 1, kanji: c, grade: 3 }); });
    });
    return send(res, 200, { grade: body.grade, marks, unlearned: marks.length });
  }
  if (route === '/api/ruby') {
    const suggestions = [];
    body.lines.forEach((line, index) => {
      const chars = [...line];
      chars.forEach((c, i) => { if (han.test(c) && chars[i + 1] !== '《') suggestions.push({ line: index + 1, start: i, end: i + 1, surface: c, reading: 'よみ' }); });
    });
    return send(res, 200, { suggestions: suggestions.slice(0, 6) });
  }
  if (route === '/api/make' || route === '/api/retest') {
    const lines = ['漢字テスト', '　　月　　日', '──の漢字の読みを書きましょう。'];
    for (let i = 1; i <= 10; ++i) lines.push(`［＃傍線］${[...(body.kanji || '駅')][i % [...(body.kanji || '駅')].length]}［＃傍線終わり］の問題${i}。`);
    for (let i = 1; i <= 10; ++i) lines.push(`こたえ${i}`);
    return send(res, 200, { lines, notes: body.kanji ? [] : ['漢字を選んで下さい。'] });
  }
  return fail(res, 404, 'そのような API はありません。');
}

http.createServer(async (req, res) => {
  const cookie = /quillet_session=([^;]+)/.exec(req.headers.cookie ?? '')?.[1];
  let session = sessions.get(cookie);
  if (!session) {
    session = { id: crypto.randomUUID(), token: crypto.randomUUID(), loggedIn: false };
    sessions.set(session.id, session);
    res.setHeader('Set-Cookie', `quillet_session=${session.id}; HttpOnly; SameSite=Strict; Path=/`);
  }
  const route = new URL(req.url, 'http://x').pathname;
  const chunks = [];
  for await (const chunk of req) chunks.push(chunk);
  let body = {};
  try { if (chunks.length) body = JSON.parse(Buffer.concat(chunks).toString()); } catch { return fail(res, 400, 'JSON が読めません。'); }
  if (route.startsWith('/api/')) return api(req, res, route, session, body);
  const file = route === '/' ? 'index.html' : route.slice(1);
  const full = path.join(pageDir, file);
  const inPage = file === 'index.html' || full.startsWith(path.join(pageDir, 'assets') + path.sep);
  if (!inPage || !fs.existsSync(full)) return fail(res, 404, 'ありません。');
  send(res, 200, fs.readFileSync(full), { 'Content-Type': types[path.extname(full)] ?? 'application/octet-stream' });
}).listen(Number(port), host, () => console.log(`listening on ${host}:${port}`));
