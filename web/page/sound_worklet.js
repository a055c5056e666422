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
    this.pulled += written;
    if (this.pulled >= 1024) {
      this.port.postMessage({ pulled: this.pulled, nonSilent: this.nonSilent });
      this.pulled = 0;
      this.nonSilent = 0;
    }
    return true;
  }
}

registerProcessor('tarblaze-output', TarblazeOutput);
