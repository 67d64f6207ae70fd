// Page load to the first drawn frame (window.plunge.firstFrameAt, from the navigation's start) in
// headless chromium on the emulated phone, each load in a fresh context: nothing cached, no
// stored progress. usage: node first-frame.mjs SITE_DIR [LOADS]
import { launchBrowser } from '../../tests/web/support/browser.mjs';
import { Phone } from '../../tests/web/support/phone.mjs';
import { serveSite } from '../../tests/web/support/site-server.mjs';
import { report } from './budget.mjs';

const kBudgetMs = 1500;
const [site, loads = '5'] = process.argv.slice(2);
if (!site) throw new Error('usage: node first-frame.mjs SITE_DIR [LOADS]');

const server = await serveSite(site);
const browser = await launchBrowser();
const times = [];
try {
  for (let i = 0; i < Number(loads); ++i) {
    const context = await browser.createBrowserContext();
    const phone = await Phone.open(context, server.url);
    await phone.page.waitForFunction(() => typeof window.plunge?.firstFrameAt === 'number', { timeout: 30_000, polling: 20 });
    times.push((await phone.plunge()).firstFrameAt);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
report('page load to first frame, median', median, kBudgetMs, 'ms', `${times.length} loads: ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
