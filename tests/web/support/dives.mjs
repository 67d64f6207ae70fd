// Finger scripts for whole dives, driven by what the trace says.
import { setTimeout as sleep } from 'node:timers/promises';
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

// A later stage's dive in real time, as the native scenario of stage 1 plays it: a 0.6 s crouch,
// then a 1 s roll from 0.3 s after the jump. Touches arrive a little late or early here, so the
// dive may miss; it always ends in a result. `lobby` is the stage's trace line.
export async function playTimedDive(phone, lobby) {
  const { trace } = phone;
  await trace.next(ui('lobby.prompt'), 'the lobby taking touches');
  // A guide takes every touch while it shows.
  if (trace.after(lobby).some(ui('lobby.guide'))) await trace.next(ui('lobby.guide', false), 'the lobby\'s guide going', 15_000);
  await phone.fingerDown();
  await sleep(600);
  await phone.fingerUp();
  await trace.next((line) => line.ev === 'player_state' && line.value === 'Jump', 'the jump');
  await sleep(300);
  await phone.fingerDown();
  await sleep(1000);
  await phone.fingerUp();
  return trace.next(kResult, 'the dive\'s result');
}
