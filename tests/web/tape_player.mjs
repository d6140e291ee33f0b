// Plays an input tape (the virtual machine's format) on the web page as DOM
// events: the same motion counts, buttons and keys in the same order, each
// given once the editor has taken the one before, and every wait counted
// in frames the editor presented. KOB_WEB_TRACE=1 prints each step as it
// is played, with the frame count then.
const namedKeys = {
  8: 'Backspace',
  13: 'Enter',
  27: 'Escape'
};

function keyName(code) {
  return namedKeys[code] || String.fromCharCode(code);
}

function frames(amount) {
  const match = /^(\d+)(ms|s)?$/.exec(amount);
  if (!match) throw new Error(`bad wait: ${amount}`);
  const n = Number(match[1]);
  if (match[2] === 's') return n * 70;
  if (match[2] === 'ms') return Math.ceil((n * 70) / 1000);
  return n;
}

// The steps of text, one { step, args } a line; comments and blank lines
// dropped.
export function parseTape(text) {
  const steps = [];
  for (const line of text.split('\n')) {
    const trimmed = line.trim();
    if (trimmed === '' || trimmed.startsWith('#')) continue;
    const [step, ...rest] = trimmed.split(/\s+/);
    const tail = line.slice(line.indexOf(step) + step.length + 1);
    steps.push({step, args: rest, tail});
  }
  return steps;
}

// Plays steps on editor (an EditorPage) up to the first screenshot step when
// untilScreenshot is set. With escapeByLockLoss, key 27 is given as a
// browser gives it outside fullscreen: the pointer lock ends, and the next
// click on the picture captures the mouse again.
export async function playTape(
    editor, steps, {untilScreenshot = false, escapeByLockLoss = false} = {}) {
  for (const {step, args, tail} of steps) {
    if (process.env.KOB_WEB_TRACE) console.log('step', step, args.join(' '), await editor.frames());
    switch (step) {
      case 'wait': await editor.waitFrames(frames(args[0])); break;
      case 'move':
        await editor.move(Number(args[0]), Number(args[1]));
        await editor.waitInputTaken();
        break;
      case 'press':
      case 'release':
        await editor.button(step === 'press' ? 'mousedown' : 'mouseup', args[0]);
        break;
      case 'click': {
        const which = args[0] || 'left';
        await editor.button('mousedown', which);
        await editor.waitFrames(6);
        await editor.button('mouseup', which);
        await editor.waitFrames(6);
        break;
      }
      case 'key': {
        const code = args[0].startsWith('\'') ? args[0].charCodeAt(1) : Number(args[0]);
        if (code === 27 && escapeByLockLoss) {
          await editor.page.evaluate(() => document.exitPointerLock());
          await editor.waitInputTaken();
          await editor.capture();
        } else {
          await editor.key(keyName(code));
          await editor.waitInputTaken();
        }
        break;
      }
      case 'type':
        for (const c of tail) await editor.key(c);
        await editor.waitInputTaken();
        break;
      case 'screenshot':
        if (untilScreenshot) return;
        break;
      default: throw new Error(`the page cannot play the step: ${step}`);
    }
  }
}
