// A page in an emulated phone held upright: 390 x 844 CSS pixels at 3 device pixels each, touch
// only. Fingers go through the DevTools protocol as real touch events.
import { setTimeout as sleep } from 'node:timers/promises';
import { TraceLog } from './trace-log.mjs';

export const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const kLoadMs = 30_000;
const kTapMs = 120;
const kLookMs = 100;
const kSettleMs = 1500;

export class Phone {
  // Opens `url` in a new tab of `context` (a browser or one of its contexts), running each of
  // `initScripts` before the page's own scripts.
  static async open(context, url, { initScripts = [] } = {}) {
    const page = await context.newPage();
    await page.setViewport(kPhone);
    for (const script of initScripts) await page.evaluateOnNewDocument(script);
    const phone = new Phone(page, await page.createCDPSession());
    await phone.load(() => page.goto(url, { waitUntil: 'load', timeout: kLoadMs }));
    return phone;
  }

  constructor(page, cdp) {
    this.page = page;
    this.trace = new TraceLog();
    this.errors = [];
    this._cdp = cdp;
    page.on('console', (message) => this.trace.add(message.text()));
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  async load(navigate) {
    try {
      await navigate();
    } catch (error) {
      throw new Error(`the page did not load within ${kLoadMs / 1000} s: ${error.message}`);
    }
  }

  reload() {
    return this.load(() => this.page.reload({ waitUntil: 'load', timeout: kLoadMs }));
  }

  // Waits until window.plunge.state is one of `states`.
  async waitForState(states, timeoutMs = kLoadMs) {
    try {
      await this.page.waitForFunction((wanted) => wanted.includes(window.plunge?.state), { timeout: timeoutMs, polling: 50 }, states);
    } catch {
      const state = await this.page.evaluate(() => window.plunge?.state ?? '(no window.plunge)');
      throw new Error(`window.plunge.state is '${state}', not ${states.join(' or ')}, after ${timeoutMs / 1000} s` +
        (this.errors.length ? `; page errors: ${this.errors.join('; ')}` : ''));
    }
  }

  plunge() {
    return this.page.evaluate(() => ({ ...window.plunge }));
  }

  // A finger put down at a fraction of the game's view (from its top left), held until fingerUp.
  // The view is 9:16, letterboxed in the canvas as the game draws it. The default point lies
  // above the pool, clear of every lobby control and label.
  async fingerDown(xFraction = 0.5, yFraction = 0.55) {
    const box = await this.page.evaluate(() => {
      const rect = document.querySelector('canvas')?.getBoundingClientRect();
      return rect && { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
    });
    if (!box || box.width === 0) throw new Error('the page has no canvas to touch');
    const width = Math.min(box.width, (box.height * 9) / 16);
    const height = (width * 16) / 9;
    const point = {
      x: box.x + (box.width - width) / 2 + width * xFraction,
      y: box.y + (box.height - height) / 2 + height * yFraction,
      id: 1,
    };
    await this._cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  }

  // Where the interface element `name` shows now, as fractions of the game's view (the page
  // offers it with ?trace); waits until it shows and its place has settled: the same for
  // kSettleMs of looks, longer than a panel takes to pop up however slowly the browser draws.
  async elementCentre(name, timeoutMs = 30_000) {
    let same = null;
    for (const started = Date.now(); Date.now() - started < timeoutMs; await sleep(kLookMs)) {
      const seen = await this.page.evaluate((wanted) => window.Module?.plungeElementCentre?.(wanted) ?? null, name);
      const key = seen && `${seen.x.toFixed(4)},${seen.y.toFixed(4)}`;
      if (!key || key !== same?.key) {
        same = key && { key, since: Date.now() };
      } else if (Date.now() - same.since >= kSettleMs) {
        return seen;
      }
    }
    throw new Error(`the element ${name} did not show and settle within ${timeoutMs / 1000} s`);
  }

  // A tap on the interface element `name` once it shows.
  async tap(name) {
    const { x, y } = await this.elementCentre(name);
    await this.fingerDown(x, y);
    // Down and up in display frames of their own, as a finger would.
    await sleep(kTapMs);
    await this.fingerUp();
  }

  fingerUp() {
    return this._cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  screenshot() {
    return this.page.screenshot({ type: 'png' });
  }

  // Closes the tab through the protocol, as a phone that kills it would: no unload handlers run.
  async closeAbruptly() {
    const { targetInfo } = await this._cdp.send('Target.getTargetInfo');
    const session = await this.page.browser().target().createCDPSession();
    await session.send('Target.closeTarget', { targetId: targetInfo.targetId });
    await session.detach();
  }
}
