// Debian's chromium, headless, with WebGL 2 drawn by SwiftShader: no GPU, no network of its own.
import { accessSync, constants } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// PLUNGE_CHROMIUM names the browser; otherwise the first chromium found on PATH.
export function findChromium() {
  const named = process.env.PLUNGE_CHROMIUM;
  if (named) return named;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir || '.', name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here: look on
      }
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or name one in PLUNGE_CHROMIUM)');
}

// A browser on a fresh, empty profile, so every launch starts without stored progress.
export async function launchBrowser() {
  const profile = await mkdtemp(path.join(tmpdir(), 'plunge-chromium-'));
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    // The machine's network is closed: chromium's own connections would only fail, many at a time.
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
    // Frames keep coming while no window is in front.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
  ];
  // Chromium refuses to start as root without it; it is never passed for anyone else.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: findChromium(),
      headless: true,
      userDataDir: profile,
      args,
      timeout: 30_000,
      protocolTimeout: 30_000,
    });
  } catch (error) {
    await rm(profile, { recursive: true, force: true });
    throw new Error(`chromium did not start: ${error.message}`);
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    await rm(profile, { recursive: true, force: true });
  };
  return browser;
}
