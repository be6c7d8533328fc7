// The page's audio graph: a gain node for each audio group, and for each live sound a buffer source through
// a gain node of its own.
#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

// clang-format off
EM_JS(void, web_audio_open, (), {
  if (Module.shadowrollAudio) return;
  var Context = window.AudioContext || window.webkitAudioContext;
  var ctx = null;
  try { ctx = Context ? new Context({latencyHint: "interactive"}) : null; } catch (e) { ctx = null; }
  var a = Module.shadowrollAudio = {ctx: ctx, sounds: {}, live: new Map(), serial: 0, groups: {}, starts: [],
                                    maxEffects: 32};
  if (!ctx) return;
  // Where the page's other code (resuming on a touch, pausing while hidden) looks for the sound.
  Module.SDL2 = Module.SDL2 || {};
  Module.SDL2.audioContext = ctx;
  [1, 2].forEach(function(g) {
    var node = ctx.createGain();
    node.gain.value = g === 1 ? 0.15 : 1;
    node.connect(ctx.destination);
    a.groups[g] = node;
  });
  // Nothing is fetched before the page's first frame has shown: the title comes first.
  a.allowed = new Promise(function(resolve) { a.allow = resolve; });
  if (Module.shadowrollStreaming) a.allow();
  a.fetch = function(sound) {
    if (sound.arriving) return sound.arriving;
    sound.arriving = a.allowed.then(function() { return fetch(sound.url); }).then(function(r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.arrayBuffer();
    }).then(function(bytes) {
      return new Promise(function(resolve, reject) { ctx.decodeAudioData(bytes, resolve, reject); });
    }).then(function(buffer) {
      sound.buffer = buffer;
      return buffer;
    }).catch(function(e) {
      console.warn("shadowroll: sound " + sound.url + " could not be loaded: " + e);
      sound.failed = true;
    });
    return sound.arriving;
  };
  a.begin = function(h, inst) {
    var sound = a.sounds[inst.name];
    if (!a.live.has(h) || !sound.buffer || inst.source) return;
    var source = ctx.createBufferSource();
    source.buffer = sound.buffer;
    source.loop = inst.loop;
    source.playbackRate.value = inst.pitch;
    source.connect(inst.gain);
    source.onended = function() { if (a.live.get(h) === inst) a.live.delete(h); };
    var now = ctx.currentTime;
    if (inst.fade) {
      inst.gain.gain.setValueAtTime(0, now);
      inst.gain.gain.linearRampToValueAtTime(inst.fade.to, now + inst.fade.ms / 1000);
    }
    source.start(now);
    inst.source = source;
    // For the page's measurements: when each sound started, and whether a touch's own answer started it.
    a.starts.push({name: inst.name, at: performance.now(), in_touch: !!Module.shadowrollTouching});
    if (a.starts.length > 64) a.starts.shift();
  };
  a.end = function(h) {
    var inst = a.live.get(h);
    if (!inst) return;
    a.live.delete(h);
    if (inst.source) { inst.source.onended = null; try { inst.source.stop(); } catch (e) {} }
    inst.gain.disconnect();
  };
});

EM_JS(void, web_audio_add, (const char* name, const char* url, int group, int music), {
  var a = Module.shadowrollAudio;
  if (!a.ctx) return;
  var sound = {url: UTF8ToString(url), group: a.groups[group] ? group : 2, music: !!music, buffer: null};
  a.sounds[UTF8ToString(name)] = sound;
  // Effects are wanted at the first touch: they come as soon as the page allows. Tracks come when asked for.
  if (!music) a.fetch(sound);
});

EM_JS(int, web_audio_play, (const char* text, int priority, int loop), {
  var a = Module.shadowrollAudio;
  if (!a.ctx) return -1;
  var name = UTF8ToString(text);
  var sound = a.sounds[name];
  if (!sound || sound.failed) return -1;
  if (sound.music) {
    a.live.forEach(function(inst, h) { if (inst.music) a.end(h); });
  } else {
    if (!sound.buffer) { a.fetch(sound); return -1; }
    var effects = 0, lowest = -1, lowestPriority = priority;
    a.live.forEach(function(inst, h) {
      if (inst.music) return;
      effects++;
      if (inst.priority < lowestPriority) { lowest = h; lowestPriority = inst.priority; }
    });
    if (effects >= a.maxEffects) {
      if (lowest < 0) return -1;
      a.end(lowest);
    }
  }
  var gain = a.ctx.createGain();
  gain.connect(a.groups[sound.group]);
  var h = a.serial = (a.serial % 1000000000) + 1;
  var inst = {name: name, music: sound.music, priority: priority, loop: !!loop, pitch: 1, gain: gain,
              source: null, fade: null};
  a.live.set(h, inst);
  if (sound.buffer) a.begin(h, inst);
  else a.fetch(sound).then(function() { if (sound.failed) a.live.delete(h); else a.begin(h, inst); });
  return h;
});

EM_JS(void, web_audio_stop, (int h), { var a = Module.shadowrollAudio; if (a.ctx) a.end(h); });

EM_JS(int, web_audio_is_playing, (int h), { var a = Module.shadowrollAudio; return a.live.has(h) ? 1 : 0; });

EM_JS(int, web_audio_name_playing, (const char* text), {
  var a = Module.shadowrollAudio, name = UTF8ToString(text), found = 0;
  a.live.forEach(function(inst) { if (inst.name === name) found = 1; });
  return found;
});

EM_JS(void, web_audio_stop_name, (const char* text), {
  var a = Module.shadowrollAudio, name = UTF8ToString(text), ended = [];
  a.live.forEach(function(inst, h) { if (inst.name === name) ended.push(h); });
  ended.forEach(function(h) { a.end(h); });
});

EM_JS(void, web_audio_pitch, (int h, double pitch), {
  var inst = Module.shadowrollAudio.live.get(h);
  if (!inst) return;
  inst.pitch = pitch;
  if (inst.source) inst.source.playbackRate.value = pitch;
});

EM_JS(void, web_audio_gain, (int h, double gain, int ms), {
  var a = Module.shadowrollAudio, inst = a.live.get(h);
  if (!inst) return;
  var param = inst.gain.gain;
  if (!inst.source) {
    // Not begun (a track on its way): the fade runs from its start.
    if (ms > 0) inst.fade = {to: gain, ms: ms}; else { inst.fade = null; param.value = gain; }
    return;
  }
  var now = a.ctx.currentTime;
  param.cancelScheduledValues(now);
  if (ms > 0) {
    param.setValueAtTime(param.value, now);
    param.linearRampToValueAtTime(gain, now + ms / 1000);
  } else {
    param.setValueAtTime(gain, now);
  }
});

EM_JS(void, web_audio_group_gain, (int group, double gain), {
  var a = Module.shadowrollAudio;
  if (a.groups[group]) a.groups[group].gain.setValueAtTime(gain, a.ctx.currentTime);
});
// clang-format on

namespace platform::web {

WebAudio::WebAudio(const std::string& manifest, const std::string& url_folder, DebugLog* log) {
  web_audio_open();
  std::ifstream in(manifest);
  std::stringstream text;
  text << in.rdbuf();
  const auto j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("sounds") || !j["sounds"].is_array()) {
    if (log != nullptr) log->line("audio manifest " + manifest + " could not be read");
    return;
  }
  for (const auto& e : j["sounds"]) {
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
    const std::string name = e["name"].get<std::string>();
    const bool music = name.rfind("mus_", 0) == 0;
    std::string file =
        e.contains("file") && e["file"].is_string() ? e["file"].get<std::string>() : name + ".wav";
    // The bundle carries every sound as Ogg Vorbis, effects included.
    const size_t dot = file.rfind('.');
    file = (dot == std::string::npos ? file : file.substr(0, dot)) + ".ogg";
    if (file.find('/') != std::string::npos || file.find("..") != std::string::npos) continue;
    const int group =
        e.contains("group") && e["group"].is_number_integer() ? e["group"].get<int>() : (music ? 1 : 2);
    web_audio_add(name.c_str(), (url_folder + file).c_str(), group, music ? 1 : 0);
  }
}

SoundHandle WebAudio::play(std::string_view name, int priority, bool loop) {
  return web_audio_play(std::string(name).c_str(), priority, loop ? 1 : 0);
}

void WebAudio::stop(SoundHandle h) {
  if (h > 0) web_audio_stop(h);
}

bool WebAudio::is_playing(SoundHandle h) {
  return h > 0 && web_audio_is_playing(h) != 0;
}

bool WebAudio::is_sound_playing(std::string_view name) {
  return web_audio_name_playing(std::string(name).c_str()) != 0;
}

void WebAudio::stop_sound(std::string_view name) {
  web_audio_stop_name(std::string(name).c_str());
}

void WebAudio::set_pitch(SoundHandle h, double pitch) {
  if (h > 0 && pitch > 0) web_audio_pitch(h, pitch);
}

void WebAudio::set_gain(SoundHandle h, double gain, int ms) {
  if (h > 0) web_audio_gain(h, gain, ms);
}

void WebAudio::set_group_gain(int group, double gain) {
  if (group < 1 || group > 2) return;
  gains_[group] = gain;
  web_audio_group_gain(group, gain);
}

double WebAudio::group_gain(int group) const {
  return group >= 1 && group <= 2 ? gains_[group] : 1;
}

}  // namespace platform::web
