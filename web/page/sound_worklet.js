// The browser game's audio output with its mixer (sound_mixer.js, added to the worklet
// first) on the audio thread, so that a busy page cannot starve it. The page sends the
// compiled sound.wasm in the processor's options, then the mixer's requests. The page is
// told of each wave taken ({ wave, playable }), every 1024 frames how many frames were
// played, how many sounded and how many were gaps, and where sound begins after silence
// ({ soundFrom: the frame of its first sample }), so that it can tell how long a sound
// took from the game to the output.
'use strict';

class TarblazeOutput extends AudioWorkletProcessor {
  constructor({ processorOptions: { module } }) {
    super();
    const instance = new WebAssembly.Instance(module, TarblazeMixer.imports(module));
    this.mixer = new TarblazeMixer(instance.exports);
    this.pulled = 0;
    this.reported = { nonSilent: 0, gaps: 0 };
    this.port.onmessage = ({ data }) => {
      const result = this.mixer.request(data);
      if (data.wave !== undefined) this.port.postMessage({ wave: data.wave, playable: result });
    };
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    const begins = this.mixer.mix(left, right);
    if (begins >= 0) this.port.postMessage({ soundFrom: currentFrame + begins });
    this.pulled += left.length;
    if (this.pulled >= 1024) {
      const { nonSilentFrames, gapFrames } = this.mixer;
      this.port.postMessage({ pulled: this.pulled, nonSilent: nonSilentFrames - this.reported.nonSilent,
                              gaps: gapFrames - this.reported.gaps });
      this.reported = { nonSilent: nonSilentFrames, gaps: gapFrames };
      this.pulled = 0;
    }
    return true;
  }
}

registerProcessor('tarblaze-output', TarblazeOutput);
