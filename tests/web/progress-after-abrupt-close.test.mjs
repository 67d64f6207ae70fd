import assert from 'node:assert/strict';
import { test } from 'node:test';
import { playTutorialDive } from './support/dives.mjs';
import { Phone } from './support/phone.mjs';
import { browserSession } from './support/session.mjs';
import { pref, stage } from './support/trace-log.mjs';

const session = browserSession();

// The page never hears of its end: a phone that kills a tab sends no pagehide, so no handler for it
// (or for visibilitychange or unload) is ever let in.
const kNoGoodbyes = `(() => {
  const kinds = new Set(['pagehide', 'visibilitychange', 'beforeunload', 'unload', 'freeze']);
  const add = EventTarget.prototype.addEventListener;
  EventTarget.prototype.addEventListener = function (kind, ...rest) {
    if (!kinds.has(kind)) return add.call(this, kind, ...rest);
  };
  for (const target of [window, document]) {
    for (const kind of kinds) Object.defineProperty(target, 'on' + kind, { set() {}, get() { return null; } });
  }
})();`;

test('a tab closed through the protocol right after a success keeps the stage reached', { timeout: 120_000 }, async () => {
  const phone = await Phone.open(session.browser, session.url, { initScripts: [kNoGoodbyes] });
  await phone.waitForState(['running']);
  const result = await playTutorialDive(phone);
  assert.equal(result.value, 'InGame_Success', `the tutorial's dive clears the stage; the last lines:\n${phone.trace.tail()}`);
  await phone.trace.next(pref('currentStage'), 'the stage index stored');
  await phone.closeAbruptly();

  const again = await Phone.open(session.browser, session.url);
  await again.waitForState(['running']);
  const lobby = await again.trace.next(stage(), 'the lobby of the reopened page');
  assert.equal(lobby.key, 1, 'the success written before the tab was closed is kept');
});
