// The page of quillet-serve in a real browser (Debian's chromium, headless,
// driven by playwright-core), against the real server over a folder of sets.
// Each test starts and stops its own server and browser. CTest runs each one
// alone: node --test-name-pattern '^NAME$' page.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { exampleSets, openPage, openSet, startBrowser, startServer, temporaryFolder, withServerAndBrowser } from './harness.mjs';

const timeout = 240_000;
const editedQuestion = '［＃傍線］駅［＃傍線終わり］で友だちを待つ。';

const savedText = (folder, name, encoding) =>
  new TextDecoder(encoding === 'cp932' ? 'shift_jis' : 'utf-8', { fatal: true }).decode(fs.readFileSync(path.join(folder, name)));

// A fingerprint of the first preview page's pixels, to tell one drawing from
// another (the page may not fetch its own blobs: the server's content policy
// lets them be shown, not read).
const previewPixels = (page) => page.evaluate(() => {
  const image = document.querySelector('#preview img');
  const canvas = document.createElement('canvas');
  canvas.width = image.naturalWidth;
  canvas.height = image.naturalHeight;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
  let hash = 0;
  for (let i = 0; i < pixels.length; i += 4) hash = (hash * 31 + pixels[i]) >>> 0;
  return `${canvas.width}×${canvas.height}:${hash}`;
});

async function save(page) {
  await page.click('#save');
  await page.waitForFunction(() => /保存しました|ほかの人/.test(document.querySelector('#status').textContent));
}

test('OpensASetWithItsGradeMarks', { timeout }, async () => {
  const sets = exampleSets();
  await withServerAndBrowser({ sets }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url);
    const listed = page.locator('button.set[data-name="grade3-kanji.dat"]');
    assert.equal(await listed.locator('.title').textContent(), '漢字テスト（５）');
    assert.equal(await listed.locator('.grade-mark').textContent(), '3年');
    await openSet(page, 'grade3-kanji.dat');
    assert.equal(await page.inputValue('input#line-0'), '漢字テスト（５）');
    assert.equal(await page.inputValue('input#line-13'), 'えき');
    const labels = await page.locator('#fields label').allTextContents();
    assert.deepEqual(labels.slice(0, 4), ['タイトル', '日付', '指示', '問1']);
    assert.deepEqual(labels.slice(12, 14), ['問10', '答1']);
    assert.equal(labels.length, 23);
    // A first-year class has not learned 漢 (third year) but has learned 字.
    await page.selectOption('#grade', '1');
    await page.waitForSelector('#fields .field:first-child mark');
    assert.equal(await page.locator('#fields .field:first-child mark').first().textContent(), '漢');
    assert.match(await page.textContent('#unlearned'), /未習の漢字 \d+ 字/);
    // The sixth year has learned them all: no marks are left.
    await page.selectOption('#grade', '6');
    await page.waitForFunction(() => document.querySelectorAll('#fields mark').length === 0);
    assert.deepEqual(browser.errors, []);
  });
});

test('AnotherTemplateChangesThePreview', { timeout }, async () => {
  await withServerAndBrowser({ sets: exampleSets() }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url);
    await openSet(page, 'grade3-kanji.dat');
    const before = await previewPixels(page);
    const generation = await page.getAttribute('#preview', 'data-generation');
    await page.selectOption('#template', '2');
    await page.waitForFunction((old) => document.querySelector('#preview').dataset.generation !== old, generation);
    assert.notEqual(await previewPixels(page), before);
    assert.equal(await page.locator('#preview img').first().getAttribute('alt'), '1 ページ目');
  });
});

test('SavesThePdfWithTheSetsTitle', { timeout }, async () => {
  await withServerAndBrowser({ sets: exampleSets() }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url);
    await openSet(page, 'grade3-kanji.dat');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-pdf')]);
    assert.equal(download.suggestedFilename(), 'grade3-kanji.pdf');
    const file = path.join(temporaryFolder('pdf'), 'saved.pdf');
    await download.saveAs(file);
    assert.equal(fs.readFileSync(file).subarray(0, 5).toString(), '%PDF-');
    // Vertical text comes out a glyph a line; the title reads on once the breaks are gone.
    const text = execFileSync('pdftotext', ['-raw', file, '-'], { encoding: 'utf8' }).replace(/\s+/g, '');
    assert.match(text, /漢字テスト（５）/);
    // 印刷 opens the same PDF in a tab of its own, for the browser's printing.
    const [tab] = await Promise.all([browser.context.waitForEvent('page'), page.click('#print')]);
    await tab.waitForURL(/^blob:/);
    assert.ok(tab.url().startsWith(`blob:${server.url}`), tab.url());
  });
});

// Saving writes the whole file anew in place of the old (a new inode: the set
// writer renames a finished file over it), in the file's own encoding, with
// only the edited line changed and nothing left beside it. (The set writer
// ends every line with CR LF, as the window's editor always has.)
const linesOf = (text) => text.replace(/\r?\n$/, '').split(/\r?\n/);
for (const { name, encoding } of [
  { name: 'grade3-kanji.dat', encoding: 'cp932' },
  { name: 'utf8-set.dat', encoding: 'utf-8' },
]) {
  test(`SavesAnEditKeepingTheEncoding_${encoding.replace('-', '')}`, { timeout }, async () => {
    const sets = exampleSets();
    const file = path.join(sets, name);
    const inodeBefore = fs.statSync(file).ino;
    const expected = linesOf(savedText(sets, name, encoding));
    expected[3] = editedQuestion;
    await withServerAndBrowser({ sets }, async ({ server, browser }) => {
      const page = await openPage(browser, server.url);
      await openSet(page, name);
      assert.match(await page.textContent('#encoding'), new RegExp(encoding, 'i'));
      await page.fill('input#line-3', editedQuestion);
      await save(page);
      assert.match(await page.textContent('#status'), /保存しました/);
    });
    // savedText refuses bytes that are not in the set's encoding.
    assert.deepEqual(linesOf(savedText(sets, name, encoding)), expected);
    assert.notEqual(fs.statSync(file).ino, inodeBefore);
    assert.deepEqual(fs.readdirSync(sets).filter((n) => !n.endsWith('.dat') && !n.startsWith('.quillet-trash')), []);
  });
}

test('TheSecondOfTwoSavesIsTold', { timeout }, async () => {
  const sets = exampleSets();
  await withServerAndBrowser({ sets }, async ({ server, browser }) => {
    const first = await openPage(browser, server.url);
    const second = await openPage(browser, server.url);
    await openSet(first, 'grade3-kanji.dat');
    await openSet(second, 'grade3-kanji.dat');
    await first.fill('input#line-3', editedQuestion);
    await save(first);
    await second.fill('input#line-4', '二つ目のページの問題。');
    await save(second);
    await second.waitForSelector('#conflict-dialog[open]');
    assert.match(await second.textContent('#conflict-message'), /ほかの人が先に保存しました/);
    // Nothing is lost: the file holds the first save, the second page still its own text.
    const saved = linesOf(savedText(sets, 'grade3-kanji.dat', 'cp932'));
    assert.equal(saved[3], editedQuestion);
    assert.notEqual(saved[4], '二つ目のページの問題。');
    assert.equal(await second.inputValue('input#line-4'), '二つ目のページの問題。');
    await second.click('#conflict-reload');
    assert.equal(await second.inputValue('input#line-3'), editedQuestion);
  });
});

test('LogsInOnlyWithThePassword', { timeout }, async () => {
  await withServerAndBrowser({ sets: exampleSets(), password: 'kanji-no-sensei' }, async ({ server, browser }) => {
    const page = await browser.newPage();
    await page.goto(server.url);
    await page.waitForSelector('#login-dialog[open]');
    assert.equal(await page.locator('button.set').count(), 0);
    await page.fill('#login-password', 'wrong-password');
    await page.click('#login-submit');
    await page.waitForFunction(() => document.querySelector('#login-error').textContent !== '');
    assert.ok(await page.isVisible('#login-dialog[open]'));
    assert.equal(await page.locator('button.set').count(), 0);
    await page.fill('#login-password', 'kanji-no-sensei');
    await page.click('#login-submit');
    await page.waitForSelector('body[data-ready="true"]');
    assert.ok(!(await page.isVisible('#login-dialog')));
    await openSet(page, 'grade3-kanji.dat');
  });
});

// Tab to a set, Enter opens it, Tab on to a question, type, Ctrl+S saves.
test('WorksFromTheKeyboard', { timeout }, async () => {
  const sets = exampleSets();
  await withServerAndBrowser({ sets }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url);
    const tabUntil = async (matches) => {
      for (let presses = 0; presses < 80; ++presses) {
        if (await page.evaluate(matches)) return;
        await page.keyboard.press('Tab');
      }
      assert.fail('Tab never reached the control');
    };
    await tabUntil(() => document.activeElement.dataset.name === 'grade3-kanji.dat');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#editor-heading:text-is("grade3-kanji.dat")');
    await tabUntil(() => document.activeElement.id === 'line-3');
    await page.keyboard.press('End');
    await page.keyboard.type('よ');
    await page.keyboard.press('Control+s');
    await page.waitForFunction(() => /保存しました/.test(document.querySelector('#status').textContent));
    assert.equal(linesOf(savedText(sets, 'grade3-kanji.dat', 'cp932'))[3], '［＃傍線］駅［＃傍線終わり］の前で待つ。よ');
  });
});

test('SavesThePagesAsImages', { timeout }, async () => {
  await withServerAndBrowser({ sets: exampleSets() }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url);
    await openSet(page, 'grade3-kanji.dat');
    // Template 0 with its answers is two documents: the sheet and its answer copy.
    await page.check('input[name="answers"][value="print"]');
    await page.click('#save-png');
    await page.waitForSelector('#png-dialog[open]');
    const buttons = page.locator('#png-list button');
    assert.equal(await buttons.count(), 2);
    const [download] = await Promise.all([page.waitForEvent('download'), buttons.nth(1).click()]);
    assert.equal(download.suggestedFilename(), 'grade3-kanji-p2.png');
    const file = path.join(temporaryFolder('png'), 'page.png');
    await download.saveAs(file);
    assert.deepEqual([...fs.readFileSync(file).subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  });
});

// A set made from chosen kanji is created under the teacher's name and
// opened; sent to the trash it leaves the folder, and comes back from there.
test('MakesASetThenTrashesAndRestoresIt', { timeout }, async () => {
  const sets = exampleSets();
  await withServerAndBrowser({ sets }, async ({ server, browser }) => {
    const page = await openPage(browser, server.url);
    page.on('dialog', (question) => question.accept());
    await page.click('#make');
    await page.selectOption('#make-grade', '3');
    await page.fill('#make-kanji', '駅橋旅');
    await page.fill('#make-name', '駅と橋.dat');
    await page.click('#make-draw');
    await page.waitForFunction(() => document.querySelector('#make-preview').textContent !== '' ||
      document.querySelector('#make-notes').textContent !== '');
    assert.match(await page.textContent('#make-preview'), /問10/, await page.textContent('#make-notes'));
    await page.click('#make-create');
    await page.waitForSelector('#editor-heading:text-is("駅と橋.dat")');
    assert.ok(fs.existsSync(path.join(sets, '駅と橋.dat')));
    // A second set of the same name is refused, and the dialog says why.
    await page.click('#make');
    await page.fill('#make-kanji', '駅');
    await page.fill('#make-name', '駅と橋.dat');
    await page.click('#make-create');
    await page.waitForFunction(() => document.querySelector('#make-notes').textContent !== '');
    assert.ok(await page.isVisible('#make-dialog[open]'));
    await page.keyboard.press('Escape');

    await page.click('#delete');
    await page.waitForSelector('button.set[data-name="駅と橋.dat"]', { state: 'detached' });
    assert.ok(!fs.existsSync(path.join(sets, '駅と橋.dat')));
    await page.click('#trash');
    await page.click('#trash-list button[aria-label="「駅と橋.dat」を元に戻す"]');
    await page.waitForSelector('button.set[data-name="駅と橋.dat"]');
    assert.ok(fs.existsSync(path.join(sets, '駅と橋.dat')));
  });
});

// Every control that can be seen can be brought into view whole, and the
// page itself never scrolls sideways or down (the panels scroll inside it).
async function controlsOffScreen(page, scope) {
  return page.evaluate((scopeSelector) => {
    const problems = [];
    const root = document.scrollingElement;
    if (root.scrollWidth > innerWidth || root.scrollHeight > innerHeight)
      problems.push(`the page scrolls: ${root.scrollWidth}×${root.scrollHeight}`);
    const controls = document.querySelectorAll(`${scopeSelector} :is(button, input, select, textarea, a[href])`);
    for (const control of controls) {
      if (control.closest('dialog:not([open])') || control.getClientRects().length === 0) continue;
      const target = control.type === 'radio' || control.type === 'checkbox' ? control.closest('label') ?? control : control;
      target.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const box = target.getBoundingClientRect();
      const name = control.id || control.name || control.textContent.trim() || control.outerHTML.slice(0, 60);
      // Only a panel may scroll to show a control, never the page itself.
      if (root.scrollLeft !== 0 || root.scrollTop !== 0) {
        problems.push(`${name} needs the page scrolled to ${root.scrollLeft},${root.scrollTop}`);
        root.scrollTo(0, 0);
      }
      if (box.left < 0 || box.top < 0 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5)
        problems.push(`${name} at ${Math.round(box.left)},${Math.round(box.top)}–${Math.round(box.right)},${Math.round(box.bottom)}`);
      if (box.height < 40) problems.push(`${name} is ${Math.round(box.height)} px high`);
    }
    return problems;
  }, scope);
}

for (const viewport of [
  { name: 'Chromebook', width: 1366, height: 768 },
  { name: 'iPadLandscape', width: 1024, height: 768 },
  { name: 'iPadPortrait', width: 768, height: 1024 },
]) {
  test(`EveryControlOnScreen_${viewport.name}`, { timeout }, async () => {
    const server = await startServer({ sets: exampleSets() });
    const browser = await startBrowser({ viewport, touch: true });
    try {
      const page = await openPage(browser, server.url);
      await page.tap('button.set[data-name="grade3-kanji.dat"]');
      await page.waitForSelector('#preview img');
      assert.deepEqual(await controlsOffScreen(page, 'body'), []);
      for (const [button, dialog] of [['#make', '#make-dialog'], ['#retest', '#retest-dialog']]) {
        await page.tap(button);
        await page.waitForSelector(`${dialog}[open]`);
        assert.deepEqual(await controlsOffScreen(page, dialog), []);
        await page.keyboard.press('Escape');
        await page.waitForSelector(`${dialog}:not([open])`, { state: 'attached' });
      }
    } finally {
      await browser.close();
      await server.stop();
    }
  });
}
