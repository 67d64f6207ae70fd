import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Phone } from './support/phone.mjs';
import { browserSession, keepPicture } from './support/session.mjs';
import { pref, subState, text, ui } from './support/trace-log.mjs';

const session = browserSession();

// Where the controls sit in the 9:16 view, as fractions from its top left (the 1080 x 1920 layout).
const kLobbySettings = [0.333, 0.839];
const kPlayOptions = [0.5, 0.583];
const kTapToHold = [0.5, 0.477];
const kOptionsClose = [0.5, 0.81];
const kLobbyClose = [0.5, 0.781];

async function tap(phone, [x, y] = [0.5, 0.55]) {
  await phone.fingerDown(x, y);
  await phone.fingerUp();
}

test('tap to hold, switched on in the settings, is kept and clears the tutorial with taps alone', { timeout: 240_000 }, async () => {
  const phone = await Phone.open(session.browser, session.url);
  await phone.waitForState(['running']);
  const { trace } = phone;
  await trace.next(ui('lobby.prompt'), 'the lobby taking touches');
  await tap(phone, kLobbySettings);
  await trace.next(ui('lobby.settings.panel'), 'the lobby\'s settings panel');
  await tap(phone, kPlayOptions);
  await trace.next(ui('settings'), 'the settings panel with the play options');
  await tap(phone, kTapToHold);
  const stored = await trace.next(pref('tapMode'), 'tap to hold stored');
  assert.equal(stored.value, true);
  await keepPicture('web-play-options.png', await phone.screenshot());
  await tap(phone, kOptionsClose);
  await trace.next(ui('settings', false), 'the settings panel closed');
  await tap(phone, kLobbyClose);
  await trace.next(ui('lobby.settings.panel', false), 'the lobby\'s panel closed');

  // Each tap answers the instruction on screen; no finger is ever held.
  await tap(phone);
  for (const instruction of ['Release To Jump', 'Press To Flip!!', 'Release To Dive']) {
    await trace.next(text(instruction), `the tutorial asking: ${instruction}`);
    await tap(phone);
  }
  const result = await trace.next(subState('InGame_Success', 'InGame_Fail', 'InGame_Retry'), 'the dive\'s result');
  assert.equal(result.value, 'InGame_Success', `the taps clear the stage; the last lines:\n${trace.tail()}`);
  assert.deepEqual(phone.errors, [], 'no uncaught error in the page');
});
