import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Phone } from './support/phone.mjs';
import { browserSession } from './support/session.mjs';
import { stage, ui } from './support/trace-log.mjs';

const session = browserSession();

// The page's notice and its console line name what is wrong, once, in one line; then the game
// starts as it would without the fragment, its first lobby taking touches.
async function assertIgnored(phone, says) {
  await phone.waitForState(['running']);
  await phone.trace.next(stage(), 'the first lobby');
  await phone.trace.next(ui('lobby.prompt'), 'the lobby taking touches');
  const { notices } = await phone.plunge();
  const told = notices.filter((line) => line.includes('shared dive'));
  assert.equal(told.length, 1, `one notice of the shared dive: ${JSON.stringify(notices)}`);
  assert.match(told[0], says);
  assert.doesNotMatch(told[0], /\n/);
  assert.ok(phone.trace.other.some((line) => line === told[0] || line.endsWith(told[0])),
    `the console has the notice's line: ${phone.trace.other.slice(-5).join(' | ')}`);
  assert.deepEqual(phone.errors, [], 'no uncaught error in the page');
  assert.deepEqual(session.server.requests.filter((address) => address.includes('dive')), [], 'no request carries the dive');
}

test('a damaged fragment is told in one line and the game starts as usual', { timeout: 120_000 }, async () => {
  const phone = await Phone.open(session.browser, `${session.url}#dive=not%20a%20dive!`);
  await assertIgnored(phone, /damaged/);
  await phone.page.close();
});

test('well-formed text that is no replay of this game is told and the game starts as usual', { timeout: 120_000 }, async () => {
  const phone = await Phone.open(session.browser, `${session.url}#dive=QUJDREVGR0hJSktMTU5PUA`);
  await assertIgnored(phone, /replay/);
  await phone.page.close();
});
