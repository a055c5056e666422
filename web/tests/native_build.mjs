// Programs of the portable core built natively (g++ -O3 over a Release build of the core's
// libraries in build/web-native), for the benchmark and the tests that set the browser
// game beside the native one.

import { execFileSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const build = join(root, 'build', 'web-native');
const libraries = [
  ['tarblaze_aiming_player', 'tests/support'], ['tarblaze_game', 'game'], ['tarblaze_ui', 'ui'],
  ['tarblaze_video', 'video'], ['tarblaze_audio', 'audio'], ['tarblaze_app', 'app'],
];
const nativePixels = ['tarblaze_pixels_native', 'video'];

// sources: paths from the top of the tree; returns the program's path. With canvasPixels
// the renderer draws in the canvas's byte order, as in the page (video/pixel_layout.h).
export function buildNative(name, sources, { canvasPixels = false } = {}) {
  const linked = canvasPixels ? libraries : [...libraries, nativePixels];
  execFileSync('cmake', ['-S', root, '-B', build, '-DCMAKE_BUILD_TYPE=Release'], { stdio: 'ignore' });
  execFileSync('cmake', ['--build', build, '-j', '8', '--target', ...linked.map(([target]) => target)],
               { stdio: 'ignore' });
  const program = join(build, name);
  const layout = canvasPixels ? ['-DTARBLAZE_CANVAS_PIXELS', join(root, 'video', 'pixel_layout.cpp')] : [];
  execFileSync('g++', ['-std=c++20', '-O3', '-DNDEBUG', `-I${root}`, ...layout, ...sources.map((s) => join(root, s)),
                       ...linked.map(([target, folder]) => join(build, folder, `lib${target}.a`)),
                       '-o', program]);
  return program;
}
