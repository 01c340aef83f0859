// The optimiser runs in this worker, off the page's thread, so the page stays responsive while
// it searches. The page cancels a run by ending the worker. A deep search runs in several such
// workers: each is handed one start at a time (`deepStart`, its index) and answers with that
// start's result; the page combines them. A map of "Что если" is shared among them in blocks of
// rows (`sweep`); each block comes back as its cells (whatif_run.ts).
import type { DeepStartReport, OptimiserOptions, OptimiserOutput, OptimiserProgress, TorvikCore } from './torvik_core';

export interface SweepJob { battle: string; specs: string[]; first: number; rows: number }
export interface OptimiserJob { battle: string; options: OptimiserOptions; deepStart?: number }
export type OptimiserMessage =
    | { progress: string } | { result: OptimiserOutput } | { failure: true }
    | { startProgress: { index: number; standing: DeepStartReport; pass: number; passStep: number } }
    | { startResult: { index: number; result: DeepStartReport } }
    | { sweepBlock: { first: number; cells?: Float64Array; error?: string } };

const scope = globalThis as unknown as {
    importScripts(url: string): void;
    postMessage(message: OptimiserMessage): void;
    onmessage: ((event: { data: OptimiserJob | { sweep: SweepJob } }) => void) | null;
    createTorvikCore(): Promise<TorvikCore>;
};

const kProgressEveryMs = 100;

scope.importScripts('torvik-core.js');
const corePromise = scope.createTorvikCore();

// Calls `post` with a search's progress at most every kProgressEveryMs, the first at once
// (however soon the core was ready); the search goes on.
function everyFewMs(post: (progress: OptimiserProgress) => void) {
    let lastReport = -Infinity;
    return (progress: OptimiserProgress) => {
        if (performance.now() - lastReport >= kProgressEveryMs) {
            lastReport = performance.now();
            post(progress);
        }
        return true;
    };
}

function runDeepStart(core: TorvikCore, job: OptimiserJob, index: number) {
    const result = core.deepStart(job.battle, {
        ...job.options,
        progressEvery: 500,
        onProgress: everyFewMs(progress => {
            const standing = { start: [], counts: progress.counts, scores: progress.scores, battles: progress.battles,
                               finished: false };
            scope.postMessage({ startProgress: { index, standing, pass: progress.pass, passStep: progress.passStep } });
        }),
    }, index);
    scope.postMessage({ startResult: { index, result } });
}

scope.onmessage = async ({ data }) => {
    let core: TorvikCore;
    try {
        core = await corePromise;
    } catch {
        scope.postMessage({ failure: true });
        return;
    }
    if ('sweep' in data) {
        const { battle, specs, first, rows } = data.sweep;
        const block = core.sweepBlock(battle, specs, first, rows);
        scope.postMessage({ sweepBlock: { first, ...block } });
        return;
    }
    if (data.deepStart !== undefined) {
        runDeepStart(core, data, data.deepStart);
        return;
    }
    const result = core.optimise(data.battle, {
        ...data.options,
        progressEvery: 500,
        onProgress: everyFewMs(progress => scope.postMessage({ progress: progress.text })),
    });
    scope.postMessage({ result });
};
