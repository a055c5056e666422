// The browser game's audio output: plays the mixed chunks the page sends, in order, and
// tells the page how many frames it has pulled, so that the page keeps it fed.
'use strict';

class TarblazeOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;  // into the first chunk
    this.pulled = 0;
    this.nonSilent = 0;
    this.started = false;
    this.starved = 0;  // frames played as silence since the first chunk: a gap one hears
    this.silentBefore = true;
    this.port.onmessage = (event) => this.chunks.push(event.data);
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    let written = 0;
    while (written < left.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const count = Math.min(left.length - written, chunk.left.length - this.offset);
      for (let i = 0; i < count; ++i) {
        const l = chunk.left[this.offset + i];
        const r = chunk.right[this.offset + i];
        left[written + i] = l;
        right[written + i] = r;
        if (l !== 0 || r !== 0) ++this.nonSilent;
      }
      written += count;
      this.offset += count;
      if (this.offset === chunk.left.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    // An empty queue plays silence until the page catches up.
    left.fill(0, written);
    right.fill(0, written);
    this.started = this.started || written > 0;
    if (this.started) this.starved += left.length - written;
    this.tellSoundAfterSilence(left, right);
    this.pulled += written;
    if (this.pulled >= 1024 || this.starved > 0) {
      this.port.postMessage({ pulled: this.pulled, nonSilent: this.nonSilent, starved: this.starved });
      this.pulled = 0;
      this.nonSilent = 0;
      this.starved = 0;
    }
    return true;
  }
}

// Where sound begins after a silent render quantum, the page is told the frame of its
// first sample, so that it can tell how long a sound took from the game to the output.
TarblazeOutput.prototype.tellSoundAfterSilence = function tellSoundAfterSilence(left, right) {
  let first = 0;
  while (first < left.length && left[first] === 0 && right[first] === 0) ++first;
  if (first < left.length && this.silentBefore) this.port.postMessage({ soundFrom: currentFrame + first });
  this.silentBefore = first === left.length;
};

registerProcessor('tarblaze-output', TarblazeOutput);
