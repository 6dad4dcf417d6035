// The game's sound in the page, through Web Audio. Browsers let a page sound only after the
// player did something: until the first gesture (unlock) the music asked for is remembered and
// effects are dropped, so nothing stale plays late. Clips are fetched and decoded after the first
// frame (the OGG files come with the game's data, an MP3 from the site); their lengths go back
// to the game once known.
"use strict";

(function () {
  // OGG Vorbis where the browser plays it, MP3 (built beside it) where it does not.
  function pickFormat() {
    try {
      const probe = document.createElement("audio");
      return probe.canPlayType && probe.canPlayType('audio/ogg; codecs="vorbis"') !== "" ? "ogg" : "mp3";
    } catch (e) {
      return "mp3";
    }
  }

  // An MP3 starts with the encoder's delay and ends padded: a loop plays the OGG's own length
  // from past that delay, so the seam stays where the music was cut.
  const MP3_DELAY = 1105 / 44100;

  class PageAudio {
    // base: the site's folder of the clips ("assets/"); lengths(clip, seconds): told once
    // decoded; local(clip): the OGG's bytes from the game's data, or null.
    constructor(base, lengths, local) {
      this.base = base;
      this.lengths = lengths;
      this.local = local;
      this.format = pickFormat();
      this.ctx = null;
      this.unlocked = false;
      this.buffers = new Map(); // clip -> AudioBuffer
      this.loading = new Map(); // clip -> Promise<AudioBuffer|null>
      this.seconds = new Map(); // clip -> the OGG's length, from the index
      this.failed = [];
      this.musicVolume = 1;
      this.effectsVolume = 1;
      this.wanted = null; // { clip, loop }: the music the game asked for
      this.current = null; // { clip, source }
      this.live = new Set(); // sources playing now
      this.started = 0; // sources started, for tests
    }

    context() {
      if (this.ctx) return this.ctx;
      const Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return null;
      this.ctx = new Ctx();
      this.musicGain = this.ctx.createGain();
      this.effectsGain = this.ctx.createGain();
      this.musicGain.connect(this.ctx.destination);
      this.effectsGain.connect(this.ctx.destination);
      this.musicGain.gain.value = this.musicVolume;
      this.effectsGain.gain.value = this.effectsVolume;
      return this.ctx;
    }

    // Fetches and decodes every clip of the index (assets/Audio/index.json).
    preload() {
      if (!this.context()) return Promise.resolve();
      return fetch(this.base + "Audio/index.json")
        .then((r) => (r.ok ? r.json() : Promise.reject(new Error("HTTP " + r.status))))
        .then((index) => {
          for (const [name, seconds] of Object.entries(index)) this.seconds.set("Audio/" + name, seconds);
          return Promise.all([...this.seconds.keys()].map((clip) => this.load(clip)));
        })
        .catch((e) => console.warn("clearway: the sound index could not be read:", e.message));
    }

    load(clip) {
      if (this.loading.has(clip)) return this.loading.get(clip);
      const bytesOf = (format) => {
        const own = format === "ogg" ? this.local(clip) : null;
        if (own) return Promise.resolve(own);
        return fetch(this.base + clip + "." + format).then((r) =>
          r.ok ? r.arrayBuffer() : Promise.reject(new Error("HTTP " + r.status)));
      };
      const decode = (format) =>
        bytesOf(format).then((bytes) => new Promise((ok, bad) => this.ctx.decodeAudioData(bytes, ok, bad)));
      const p = decode(this.format)
        .catch(() => (this.format === "ogg" ? decode("mp3") : Promise.reject(new Error("cannot decode"))))
        .then((buffer) => {
          this.buffers.set(clip, buffer);
          this.lengths(clip, this.loopLength(clip, buffer).length);
          if (this.wanted && this.wanted.clip === clip) this.startMusic();
          return buffer;
        })
        .catch((e) => {
          this.failed.push(clip);
          console.warn("clearway: no sound " + clip + ": " + (e && e.message ? e.message : e));
          return null;
        });
      this.loading.set(clip, p);
      return p;
    }

    // Where a clip's sound starts and how long it lasts in its buffer.
    loopLength(clip, buffer) {
      const own = this.seconds.get(clip);
      if (own && buffer.duration > own + MP3_DELAY / 2)
        return { start: Math.min(MP3_DELAY, buffer.duration - own), length: own };
      return { start: 0, length: buffer.duration };
    }

    // The first gesture: from now on the page may sound.
    unlock() {
      if (this.unlocked || !this.context()) return;
      this.unlocked = true;
      this.ctx.resume().catch(() => {});
      this.startMusic();
    }

    // The tab hidden or shown: a hidden page is silent.
    visible(shown) {
      if (!this.ctx || !this.unlocked) return;
      (shown ? this.ctx.resume() : this.ctx.suspend()).catch(() => {});
    }

    music(clip, loop) {
      if (this.wanted && this.wanted.clip === clip && this.current) return; // already playing
      this.stopMusic();
      this.wanted = { clip, loop: !!loop };
      if (this.context()) this.load(clip);
      this.startMusic();
    }

    startMusic() {
      const w = this.wanted, buffer = w && this.buffers.get(w.clip);
      if (!buffer || !this.unlocked || this.current) return;
      const source = this.ctx.createBufferSource();
      source.buffer = buffer;
      const { start, length } = this.loopLength(w.clip, buffer);
      if (w.loop) {
        source.loop = true;
        source.loopStart = start;
        source.loopEnd = start + length;
      }
      source.connect(this.musicGain);
      source.onended = () => {
        this.live.delete(source);
        if (this.current && this.current.source === source) this.current = null;
      };
      source.start(0, start);
      this.current = { clip: w.clip, source };
      this.live.add(source);
      this.started++;
    }

    stopMusic() {
      this.wanted = null;
      if (!this.current) return;
      const { source } = this.current;
      this.current = null;
      this.live.delete(source);
      try {
        source.stop();
      } catch (e) {}
    }

    play(clip, volume, pitch) {
      if (!this.context()) return;
      const buffer = this.buffers.get(clip);
      if (!buffer) {
        this.load(clip); // for the next time
        return;
      }
      if (!this.unlocked) return;
      const source = this.ctx.createBufferSource();
      source.buffer = buffer;
      source.playbackRate.value = pitch;
      const gain = this.ctx.createGain();
      gain.gain.value = volume;
      source.connect(gain).connect(this.effectsGain);
      source.onended = () => this.live.delete(source);
      source.start(0, this.loopLength(clip, buffer).start);
      this.live.add(source);
      this.started++;
    }

    volumes(music, effects) {
      this.musicVolume = music;
      this.effectsVolume = effects;
      if (this.ctx) {
        this.musicGain.gain.value = music;
        this.effectsGain.gain.value = effects;
      }
    }

    stopAll() {
      this.stopMusic();
      for (const source of this.live) {
        try {
          source.stop();
        } catch (e) {}
      }
      this.live.clear();
    }

    // What the page's tests read.
    state() {
      return {
        context: this.ctx ? this.ctx.state : "none",
        format: this.format,
        unlocked: this.unlocked,
        decoded: this.buffers.size,
        failed: this.failed.slice(),
        music: this.current ? this.current.clip : null,
        playing: this.live.size,
        started: this.started,
      };
    }
  }

  window.ClearwayAudio = { PageAudio };
})();
