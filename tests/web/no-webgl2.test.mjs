import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Phone } from './support/phone.mjs';
import { browserSession, keepPicture } from './support/session.mjs';

const session = browserSession();

// A browser without WebGL 2: every canvas refuses the context, as such a browser's would.
const kNoWebgl2 = `(() => {
  for (const type of [HTMLCanvasElement, globalThis.OffscreenCanvas].filter(Boolean)) {
    const getContext = type.prototype.getContext;
    type.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  }
})();`;

test('a browser without WebGL 2 is told so in plain words', { timeout: 60_000 }, async () => {
  const phone = await Phone.open(session.browser, session.url, { initScripts: [kNoWebgl2] });
  await phone.waitForState(['no-webgl2']);
  const shown = await phone.page.evaluate(() => document.body.innerText);
  assert.match(shown, /WebGL ?2/i, `the page's visible text names what is missing: '${shown.trim().slice(0, 200)}'`);
  await keepPicture('web-no-webgl2.png', await phone.screenshot());
});
