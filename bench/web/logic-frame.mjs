// A frame's logic under node against the native build's: both play the same long headless session
// (dive after dive on stage 1, each one failed and retried) and a one-frame session, and a
// frame costs the difference in time over the difference in frames, start-up left out.
// usage: node logic-frame.mjs NATIVE_PLUNGE WEB_PLUNGE_JS [DIVES]
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { report } from './budget.mjs';

const kBudgetRatio = 1.6;
const kRuns = 3;
const [native, web, dives = '150'] = process.argv.slice(2);
if (!native || !web) throw new Error('usage: node logic-frame.mjs NATIVE_PLUNGE WEB_PLUNGE_JS [DIVES]');
for (const file of [native, web]) {
  if (!existsSync(file)) throw new Error(`${file} is not built (the native one: ./play or ./check; the web one: ./check --web)`);
}

// A roll held into the water fails every dive, so the session stays on one stage.
const dive = (wait) => `after ${wait} down 540 1300
after 0.6 up
when player_state Jump
after 0.3 down 540 1300
when sub_state InGame_Fail
after 0.1 up
when ui result.retry
after 0.5 tap result.retry
when ui lobby.prompt
`;
const work = mkdtempSync(path.join(tmpdir(), 'plunge-logic-frame-'));
const script = path.join(work, 'dives.txt');
// The flip guide of stage 1's first lobby takes every touch for its 4.4 s.
writeFileSync(script, `when game_state Lobby\nafter 0.1 stage 1\n${dive(5)}${dive(0.2).repeat(Number(dives) - 1)}`);

const builds = {
  native: [native],
  node: [process.execPath, '--no-experimental-fetch', web],
};

// The fastest of kRuns runs: seconds and frames.
function time(command, args) {
  let best = null;
  for (let run = 0; run < kRuns; ++run) {
    const data = path.join(work, `data-${run}`);
    const started = process.hrtime.bigint();
    const result = spawnSync(command[0], [...command.slice(1), '--headless', '--data-dir', data, '--max-time', '7200', ...args],
      { encoding: 'utf8', env: { ...process.env, PLUNGE_ADS: 'never-init' }, maxBuffer: 64 << 20 });
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    rmSync(data, { recursive: true, force: true });
    const summary = result.stdout.trim().split('\n').pop();
    let frames;
    try {
      ({ frames } = JSON.parse(summary));
    } catch {
      throw new Error(`${command.join(' ')} gave no summary (exit ${result.status}): ${result.stderr.slice(0, 300)}`);
    }
    if (result.status !== 0 && args[0] === '--script') throw new Error(`${command.join(' ')} did not play the session through: ${summary}`);
    if (!best || seconds < best.seconds) best = { seconds, frames };
  }
  return best;
}

const perFrame = {};
for (const [name, command] of Object.entries(builds)) {
  const long = time(command, ['--script', script]);
  const short = time(command, ['--max-time', String(1 / 60)]);
  perFrame[name] = (long.seconds - short.seconds) / (long.frames - short.frames);
  console.log(`  ${name}: ${(perFrame[name] * 1e6).toFixed(2)} us a frame (${long.frames} frames in ${long.seconds.toFixed(3)} s, start-up ${(short.seconds * 1e3).toFixed(0)} ms)`);
}
rmSync(work, { recursive: true, force: true });
report('a frame\'s logic under node against native', perFrame.node / perFrame.native, kBudgetRatio, 'x');
