// Shared by the web core's Node tests: the WebAssembly module, the native CLI, and the
// project's battle files. The build folders come from the environment (scripts/test-web.sh).
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const sourceDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const webBuild = resolve(process.env.TORVIK_WEB_BUILD ?? join(sourceDir, 'build', 'web'));
const rewrite = resolve(process.env.TORVIK_BATTLE_FILE_REWRITE ??
                        join(sourceDir, 'build', 'ci', 'tests', 'web', 'battle_file_rewrite'));
const cli = resolve(process.env.TORVIK_BATTLE_CLI ?? join(sourceDir, 'build', 'ci', 'src', 'cli', 'torvik-battle'));

export async function loadCore() {
    const require = createRequire(import.meta.url);
    const createTorvikCore = require(join(webBuild, 'src', 'web', 'torvik-core.js'));
    return createTorvikCore();
}

export function readText(...parts) {
    return readFileSync(join(sourceDir, ...parts), 'utf8');
}

export function jsonFiles(...parts) {
    return readdirSync(join(sourceDir, ...parts)).filter(name => name.endsWith('.json')).sort();
}

const scratch = mkdtempSync(join(tmpdir(), 'torvik-web-'));
let scratchCount = 0;

// Writes `text` to a new battle file and returns its path.
export function scratchFile(text) {
    const path = join(scratch, `battle-${++scratchCount}.json`);
    writeFileSync(path, text);
    return path;
}

// The native CLI's standard output; throws when it refuses.
export function nativeCli(...args) {
    return execFileSync(cli, args, { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });
}

// The native CLI run with `args`, refused or not: {status, stdout, stderr}.
export const nativeCliRun = (...args) => spawnSync(cli, args, { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });

// The native CLI's answer to a battle file: {stdout} or {stderr, status} when refused.
export function nativeBattle(path, ...options) {
    const run = nativeCliRun('battle', path, ...options);
    return run.status === 0 ? { stdout: run.stdout } : { stderr: run.stderr, status: run.status };
}

// The battle file at `path` as the desktop program saves it.
export function nativeBattleFileBytes(path) {
    return execFileSync(rewrite, [path], { maxBuffer: 64 * 1024 * 1024 });
}
