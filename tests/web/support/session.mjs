// What every browser test file shares: the built site served on a free port, one browser on a
// fresh profile, and the pictures kept for a person to look at.
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before } from 'node:test';
import { launchBrowser } from './browser.mjs';
import { serveSite } from './site-server.mjs';

// Sets up the site and the browser before the file's tests and closes both after them; the
// returned object's `browser` and `url` (the page with its trace on) are there once they run.
export function browserSession() {
  const session = { browser: null, url: null, server: null };
  before(async () => {
    const site = process.env.PLUNGE_SITE_DIR;
    if (!site) throw new Error('PLUNGE_SITE_DIR must name the built site (build/web/site)');
    session.server = await serveSite(site);
    session.url = `${session.server.url}?trace`;
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

// PLUNGE_TEST_PICTURES=DIR keeps the tests' screenshots in DIR, as the render tests do.
export async function keepPicture(name, png) {
  const dir = process.env.PLUNGE_TEST_PICTURES;
  if (!dir) return;
  await mkdir(dir, { recursive: true });
  await writeFile(path.join(dir, name), png);
}
