import { setTimeout as sleep } from 'node:timers/promises';
// Finger scripts for whole dives, driven by what the trace says.
import { subState, text, ui } from './trace-log.mjs';

const kResult = subState('InGame_Success', 'InGame_Fail', 'InGame_Retry');

// The first stage's tutorial stops the game at each step until the finger does the right thing,
// so this dive clears it however late each touch arrives.
export async function playTutorialDive(phone) {
  const { trace } = phone;
  await trace.next(ui('lobby.prompt'), 'the lobby taking touches');
  await phone.fingerDown();
  await trace.next(text('Release To Jump'), 'the tutorial asking to release');
  await phone.fingerUp();
  await trace.next(text('Press To Flip!!'), 'the tutorial asking for a roll');
  await phone.fingerDown();
  await trace.next(text('Release To Dive'), 'the tutorial asking for the dive pose');
  await phone.fingerUp();
  return trace.next(kResult, 'the dive\'s result');
}

// A later stage's dive, its fingers keyed to the game's own moments as stage 1's native
// scenario plays them: the release one tick past the crouch's fifth haptic tick (ticks come
// every 7 or so logic frames), the roll from the launch, the dive pose at the first flip. A slow
// browser runs the game slower than real time, a few logic frames a drawn one, so the wait past
// the fifth tick is measured on the ticks themselves; still a touch lands only between drawn
// frames, and the dive may miss. It always ends in a result. `lobby` is the stage's trace line.
export async function playKeyedDive(phone, lobby) {
  const { trace } = phone;
  await trace.next(ui('lobby.prompt'), 'the lobby taking touches');
  // A guide takes every touch while it shows.
  if (trace.after(lobby).some(ui('lobby.guide'))) await trace.next(ui('lobby.guide', false), 'the lobby\'s guide going');
  await phone.fingerDown();
  const seen = [];
  for (let tick = 1; tick <= 5; ++tick) {
    await trace.next((line) => line.ev === 'haptic' && line.kind === 'selection', `the crouch's haptic tick ${tick}`);
    seen.push(performance.now());
  }
  await sleep((seen[4] - seen[0]) / 4);
  await phone.fingerUp();
  await trace.next((line) => line.ev === 'launch', 'the launch');
  await phone.fingerDown();
  const flip = await trace.next((line) => line.ev === 'flip' || kResult(line), 'the first flip');
  await phone.fingerUp();
  return kResult(flip) ? flip : trace.next(kResult, 'the dive\'s result');
}
