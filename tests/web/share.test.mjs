import assert from 'node:assert/strict';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { playKeyedDive, playTutorialDive } from './support/dives.mjs';
import { Phone } from './support/phone.mjs';
import { browserSession, keepPicture } from './support/session.mjs';
import { stage, subState } from './support/trace-log.mjs';

const session = browserSession();
const kResult = subState('InGame_Success', 'InGame_Fail');
// A 3 s dive's GIF stays under 4 MB; a GIF of a whole dive is more than its header.
const kMostGifBytes = 4 << 20;
const kLeastGifBytes = 4 << 10;
const kDownloadMs = 120_000;
const sharedDive = (state) => (line) => line.ev === 'shared_dive' && line.state === state;
const share = (what) => (line) => line.ev === 'share' && line.what === what;

let downloads;
after(() => downloads && rm(downloads, { recursive: true, force: true }));

// The one GIF that lands in `dir` (Chrome names it when the download ends), bounded.
async function downloaded(dir) {
  for (const started = Date.now(); Date.now() - started < kDownloadMs; await sleep(200)) {
    const gifs = (await readdir(dir)).filter((name) => name.endsWith('.gif'));
    if (gifs.length > 0) return path.join(dir, gifs[0]);
  }
  throw new Error(`no GIF was downloaded into ${dir} within ${kDownloadMs / 1000} s`);
}

test('Share copies a link to the dive and downloads its GIF; the link plays it and offers its stage with it as the ghost', { timeout: 480_000 }, async (t) => {
  downloads = await mkdtemp(path.join(tmpdir(), 'plunge-downloads-'));
  const context = await session.browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads } });
  const origin = new URL(session.url).origin;
  await context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);

  const phone = await Phone.open(context, session.url);
  await phone.waitForState(['running']);
  const first = await playTutorialDive(phone);
  assert.equal(first.value, 'InGame_Success', `the tutorial's dive clears the first stage:\n${phone.trace.tail()}`);
  await phone.tap('result.next');
  const lobby = await phone.trace.next((line) => line.ev === 'stage' && line.key === 1, 'the second stage\'s lobby');
  const result = await playKeyedDive(phone, lobby);
  assert.ok(kResult(result), `the dive ended in a result: ${JSON.stringify(result)}`);
  // The clipboard API writes for the focused page only.
  await phone.page.bringToFront();
  await phone.tap('result.share');
  const copied = await phone.trace.next(share('clipboard'), 'the link handed to the clipboard');
  assert.equal(copied.done, true, JSON.stringify(copied));
  await phone.page.waitForFunction(() => window.plunge.shared?.copied, { timeout: 10_000 });
  const shared = (await phone.plunge()).shared;
  assert.equal(shared.copied, 'clipboard', `the clipboard API took the link: ${JSON.stringify(shared)}`);
  const link = await phone.page.evaluate(() => navigator.clipboard.readText());
  assert.equal(link, shared.link);
  assert.ok(link.startsWith(`${session.url}#dive=`), `a link to this page: ${link}`);
  assert.match(link.slice(link.indexOf('#dive=') + 6), /^[A-Za-z0-9_-]{20,200}$/, 'a few dozen characters of base64url');

  const offered = await phone.trace.next(share('file'), 'the GIF handed over', kDownloadMs);
  assert.equal(offered.done, true, JSON.stringify(offered));
  const gif = await readFile(await downloaded(downloads));
  assert.equal(gif.subarray(0, 6).toString('latin1'), 'GIF89a');
  assert.equal(gif.readUInt16LE(6), 360, 'the GIF is 360 wide');
  assert.equal(gif.readUInt16LE(8), 640, 'and 640 high');
  assert.ok(gif.length > kLeastGifBytes && gif.length < kMostGifBytes, `${gif.length} bytes`);
  t.diagnostic(`link ${link.length} characters, GIF ${gif.length} bytes`);

  const opened = await Phone.open(context, link);
  await opened.waitForState(['running']);
  const playing = await opened.trace.next(sharedDive('playing'), 'the shared dive playing');
  assert.equal(playing.stage, 1, 'the dive of the second stage');
  await opened.trace.next(sharedDive('played'), 'the shared dive over', 60_000);
  await opened.trace.next(sharedDive('stage'), 'its stage opening');
  await opened.trace.next(sharedDive('ghost'), 'the dive as the stage\'s ghost');
  // This browser has played up to that stage already: its lobby may have been open before.
  const lobbies = opened.trace.lines.filter(stage());
  assert.equal(lobbies.at(-1)?.key, 1, `the lobby open is the dive's stage: ${JSON.stringify(lobbies)}`);
  await keepPicture('shared-dive-lobby.png', await opened.screenshot());
  assert.deepEqual([...phone.errors, ...opened.errors], [], 'no uncaught error in the pages');
  assert.deepEqual(session.server.requests.filter((address) => address.includes('dive')), [], 'no request carries the dive');
  await context.close();
});
