import assert from 'node:assert/strict';
import { test } from 'node:test';
import { playKeyedDive, playTutorialDive } from './support/dives.mjs';
import { Phone } from './support/phone.mjs';
import { browserSession } from './support/session.mjs';
import { pref, stage } from './support/trace-log.mjs';

const session = browserSession();
let phone;

test('touches held and released through the tutorial clear the first stage', { timeout: 240_000 }, async () => {
  phone = await Phone.open(session.browser, session.url);
  await phone.waitForState(['running']);
  const result = await playTutorialDive(phone);
  assert.equal(result.value, 'InGame_Success', `the tutorial's dive clears the stage; the last lines:\n${phone.trace.tail()}`);
  const saved = await phone.trace.next(pref('currentStage'), 'the stage index stored');
  assert.equal(saved.value, 1);
});

test('a reload opens the stage reached, and a hold and release timed as the native scenario plays a dive to its result', { timeout: 240_000 }, async (t) => {
  assert.ok(phone, 'the first stage was played');
  await phone.reload();
  await phone.waitForState(['running']);
  const lobby = await phone.trace.next(stage(), 'the lobby after the reload');
  assert.equal(lobby.key, 1, 'the stage reached is kept in IndexedDB');
  const result = await playKeyedDive(phone, lobby);
  const attempt = phone.trace.after(lobby).filter((line) => ['launch', 'entry', 'crash', 'mission'].includes(line.ev));
  const told = attempt.map((line) => JSON.stringify(line)).join(' ');
  t.diagnostic(`stage 1 ${result.value}: ${told}`);
  assert.ok(attempt.some((line) => line.ev === 'launch'), `the hold and release launched the diver: ${told}`);
  assert.deepEqual(phone.errors, [], 'no uncaught error in the page');
});
