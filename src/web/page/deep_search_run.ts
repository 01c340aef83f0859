// A deep search ("глубокий поиск") spread over several workers, one per core the browser reports
// (no more than there are starts, nor than kMostWorkers): each worker has a core of its own and
// is handed the next start whenever it finishes one, so no memory is shared. When every start
// has answered, the page's core combines their results by its own rule; the answer, battles
// and report are those of `torvik-battle optimise --deep K` (K the options' deepStarts) whatever
// the number of workers.
import type { OptimiserJob, OptimiserMessage } from './optimiser_worker';
import type { DeepStartReport, OptimiserOptions, OptimiserOutput, TorvikCore } from './torvik_core';

// Beyond this the browser's threads gain little and a phone's page would hold more cores than
// it needs in memory.
const kMostWorkers = 16;
const kProgressEveryMs = 100;

export interface SearchHandlers {
    progress(text: string): void;
    done(output: OptimiserOutput): void;
    // A worker's script or its core could not be loaded.
    failed(): void;
}

export interface SearchRun { stop(): void }

export function deepSearchWorkers(starts: number): number {
    const cores = Math.floor(navigator.hardwareConcurrency || 1);
    return Math.max(1, Math.min(cores, starts, kMostWorkers));
}

export function runDeepSearch(core: TorvikCore, battle: string, options: OptimiserOptions & { deepStarts: number },
                              handlers: SearchHandlers): SearchRun {
    const starts = options.deepStarts;
    const workers: Worker[] = [];
    const results: (DeepStartReport | null)[] = new Array(starts).fill(null);
    const standing: (DeepStartReport | null)[] = new Array(starts).fill(null);
    let next = 0;
    let answered = 0;
    let over = false;
    let lastReport = -Infinity;
    const stop = () => {
        over = true;
        for (const worker of workers) worker.terminate();
    };
    const fail = () => {
        if (over) return;
        stop();
        handlers.failed();
    };
    const handOut = (worker: Worker) => {
        if (next >= starts) return;
        const job: OptimiserJob = { battle, options, deepStart: next++ };
        worker.postMessage(job);
    };
    const tell = (pass: number, passStep: number) => {
        if (performance.now() - lastReport < kProgressEveryMs) return;
        lastReport = performance.now();
        handlers.progress(core.deepProgress(options, standing.map((start, index) => results[index] ?? start), pass, passStep));
    };
    const count = deepSearchWorkers(starts);
    for (let made = 0; made < count; ++made) {
        let worker: Worker;
        try {
            worker = new Worker('optimiser-worker.js');
        } catch {
            if (workers.length === 0) throw new Error('no worker');
            break; // the starts are shared by those made
        }
        workers.push(worker);
        worker.onerror = fail;
        worker.onmessage = ({ data }: MessageEvent<OptimiserMessage>) => {
            if (over) return;
            if ('failure' in data) {
                fail();
            } else if ('startProgress' in data) {
                standing[data.startProgress.index] = data.startProgress.standing;
                tell(data.startProgress.pass, data.startProgress.passStep);
            } else if ('startResult' in data) {
                const { index, result } = data.startResult;
                if (result.error !== undefined) {
                    stop();
                    handlers.done({ error: result.error } as OptimiserOutput);
                    return;
                }
                results[index] = result;
                if (++answered === starts) {
                    stop();
                    handlers.done(core.deepSearch(battle, options, results, workers.length));
                } else {
                    handOut(worker);
                }
            }
        };
    }
    for (const worker of workers) handOut(worker);
    return { stop };
}
