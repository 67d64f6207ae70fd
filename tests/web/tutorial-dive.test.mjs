import assert from 'node:assert/strict';
import { test } from 'node:test';
import { playTimedDive, playTutorialDive } from './support/dives.mjs';
import { Phone } from './support/phone.mjs';
import { browserSession } from './support/session.mjs';
import { pref, stage } from './support/trace-log.mjs';

const session = browserSession();
let phone;

test('touches held and released through the tutorial clear the first stage', { timeout: 120_000 }, async () => {
  phone = await Phone.open(session.browser, session.url);
  await phone.waitForState(['running']);
  const result = await playTutorialDive(phone);
  assert.equal(result.value, 'InGame_Success', `the tutorial's dive clears the stage; the last lines:\n${phone.trace.tail()}`);
  const saved = await phone.trace.next(pref('currentStage'), 'the stage index stored');
  assert.equal(saved.value, 1);
});

test('a reload opens the stage reached, whose dive played in real time ends in a result', { timeout: 120_000 }, async () => {
  assert.ok(phone, 'the first stage was played');
  await phone.reload();
  await phone.waitForState(['running']);
  const lobby = await phone.trace.next(stage(), 'the lobby after the reload');
  assert.equal(lobby.key, 1, 'the stage reached is kept in IndexedDB');
  const result = await playTimedDive(phone, lobby);
  const entry = phone.trace.after(lobby).find((line) => line.ev === 'entry' || line.ev === 'crash');
  console.log(`stage 1 in real time: ${result.value}${entry ? `, ${JSON.stringify(entry)}` : ''}`);
  assert.deepEqual(phone.errors, [], 'no uncaught error in the page');
});
