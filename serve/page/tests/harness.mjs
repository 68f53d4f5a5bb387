// What every browser test of the page needs: a quillet-serve of its own on a
// free port over a folder of sets of its own, and a headless chromium of its
// own with an empty profile, both stopped and removed after the test.
//   QUILLET_SERVE         the server program (CTest passes the built one)
//   QUILLET_NODE_MODULES  the folder that holds playwright-core
//   QUILLET_CHROMIUM      the browser (Debian's /usr/bin/chromium unless set)
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(here, '../../..');
const require = createRequire(path.join(process.env.QUILLET_NODE_MODULES ?? path.join(here, 'node_modules'), '/'));
const { chromium } = require('playwright-core');

// A guard against hangs only: every wait ends as soon as its event comes.
export const patience = 60_000;

const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Every folder a test makes goes when the test program ends, whatever its outcome.
const madeFolders = [];
process.on('exit', () => {
  for (const folder of madeFolders) fs.rmSync(folder, { recursive: true, force: true });
});

export function temporaryFolder(prefix) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `quillet-page-${prefix}-`));
  madeFolders.push(folder);
  return folder;
}

// A folder with the example sets (CP932, CRLF) and one set in UTF-8.
export function exampleSets() {
  const folder = temporaryFolder('sets');
  for (const name of fs.readdirSync(path.join(sourceDir, 'examples')).filter((n) => n.endsWith('.dat')))
    fs.copyFileSync(path.join(sourceDir, 'examples', name), path.join(folder, name));
  const lines = ['ＵＴＦ８のテスト', '三年　　月　　日', '──の漢字の読みを書きましょう。'];
  for (let i = 1; i <= 10; ++i) lines.push(`［＃傍線］駅［＃傍線終わり］の前で待つ。${i}`);
  for (let i = 1; i <= 10; ++i) lines.push('えき');
  fs.writeFileSync(path.join(folder, 'utf8-set.dat'), `${lines.join('\n')}\n`);
  return folder;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

const serverProgram = () => {
  const program = process.env.QUILLET_SERVE;
  if (!program) throw new Error('QUILLET_SERVE does not name the quillet-serve to test');
  return program;
};

// Writes a password file as the teacher would, with the password on standard input.
export function passwordFile(password) {
  const file = path.join(temporaryFolder('password'), 'password');
  const made = spawnSync(serverProgram(), ['--add-password', file], { input: `${password}\n`, encoding: 'utf8' });
  if (made.status !== 0) throw new Error(`quillet-serve --add-password failed: ${made.stderr}`);
  return file;
}

async function waitUntilAnswering(url, child) {
  const until = Date.now() + patience;
  while (Date.now() < until) {
    if (child.exitCode !== null) throw new Error(`quillet-serve ended with status ${child.exitCode}`);
    try {
      const response = await fetch(`${url}api/session`);
      if (response.ok) return;
    } catch {
      // Not listening yet.
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`quillet-serve did not answer at ${url}`);
}

export async function startServer({ sets, password } = {}) {
  const port = await freePort();
  const args = ['--listen', `127.0.0.1:${port}`, '--sets', sets];
  if (password) args.push('--password-file', passwordFile(password));
  const child = spawn(serverProgram(), args, { stdio: ['ignore', 'inherit', 'inherit'] });
  const url = `http://127.0.0.1:${port}/`;
  await waitUntilAnswering(url, child);
  return {
    url,
    async stop() {
      if (child.exitCode !== null) return;
      const ended = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 10_000);
      await ended;
      clearTimeout(timer);
    },
  };
}

// A browser with an empty profile; viewport and touch as asked.
export async function startBrowser({ viewport = { width: 1366, height: 768 }, touch = false } = {}) {
  const profile = temporaryFolder('profile');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.QUILLET_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: chromiumFlags,
    viewport,
    hasTouch: touch,
    isMobile: false,
    locale: 'ja-JP',
    acceptDownloads: true,
  });
  context.setDefaultTimeout(patience);
  const errors = [];
  const newPage = async () => {
    const page = await context.newPage();
    page.on('pageerror', (error) => errors.push(error.message));
    return page;
  };
  return {
    context,
    errors,
    newPage,
    async close() {
      await context.close();
    },
  };
}

// Runs body with a server over sets and a browser, and stops both whatever happens.
export async function withServerAndBrowser(options, body) {
  const server = await startServer(options);
  let browser = null;
  try {
    browser = await startBrowser(options);
    await body({ server, browser });
  } finally {
    await browser?.close();
    await server.stop();
  }
}

// Opens the page and waits until it has listed the sets.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  return page;
}

// Opens a set from the list and waits for its preview.
export async function openSet(page, name) {
  await page.click(`button.set[data-name="${name}"]`);
  await page.waitForSelector(`#editor-heading:text-is("${name}")`);
  await page.waitForSelector('#preview img');
  await page.waitForFunction(() => !document.querySelector('#preview').hasAttribute('aria-busy'));
}
