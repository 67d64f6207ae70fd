import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Phone } from './support/phone.mjs';
import { colourSpread, decodePng } from './support/png.mjs';
import { browserSession, keepPicture } from './support/session.mjs';
import { stage, ui } from './support/trace-log.mjs';

const session = browserSession();

test('the page loads on a phone and draws the lobby of the first stage', { timeout: 120_000 }, async () => {
  const phone = await Phone.open(session.browser, session.url);
  await phone.waitForState(['running']);
  const lobby = await phone.trace.next(stage(), 'the first lobby');
  assert.equal(lobby.key, 0, 'a new player starts on the first stage');
  await phone.trace.next(ui('lobby.prompt'), 'the lobby taking touches');
  // Two more drawn frames, so the picture is the lobby's and not the loading screen's.
  await phone.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const png = await phone.screenshot();
  await keepPicture('web-lobby.png', png);
  const picture = decodePng(png);
  assert.deepEqual([picture.width, picture.height], [390 * 3, 844 * 3], 'the phone\'s whole screen at its device scale');
  const { colours, commonestShare } = colourSpread(picture);
  assert.ok(colours >= 32 && commonestShare < 0.8,
    `the lobby is drawn (${colours} colours, the commonest covers ${(commonestShare * 100).toFixed(1)} %)`);
  const plunge = await phone.plunge();
  assert.equal(typeof plunge.firstFrameAt, 'number', 'window.plunge.firstFrameAt is set once a frame is drawn');
  assert.equal(plunge.progressKept, true, 'this browser has IndexedDB, so progress is kept');
  assert.deepEqual(phone.errors, [], 'no uncaught error in the page');
});
