import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Coalescer } from '../../ui/core/shell/coalescer';
import { EchoMemory } from '../../ui/core/shell/echo-memory';
import { SerialRunner } from '../../ui/core/shell/serial-runner';

describe('coalesced reload', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('turns two change events 100 ms apart into exactly one reload 400 ms after the first', () => {
    const reload = vi.fn();
    const coalescer = new Coalescer(400, reload);
    coalescer.schedule();
    vi.advanceTimersByTime(100);
    coalescer.schedule();
    vi.advanceTimersByTime(299);
    expect(reload).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(reload).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(1000);
    expect(reload).toHaveBeenCalledTimes(1);
    coalescer.schedule();
    vi.advanceTimersByTime(400);
    expect(reload).toHaveBeenCalledTimes(2);
  });

  it('does nothing once cancelled', () => {
    const reload = vi.fn();
    const coalescer = new Coalescer(400, reload);
    coalescer.schedule();
    coalescer.cancel();
    vi.advanceTimersByTime(1000);
    expect(reload).not.toHaveBeenCalled();
  });
});

describe('echo suppression', () => {
  it('ignores the echo of an own write 10 s later and applies the change 20 s later', () => {
    let now = 1_000_000;
    const memory = new EchoMemory(() => now);
    const row = { id: 'o1', status: 'preparing' };
    memory.remember('order', 'o1', { status: 'preparing' });
    now += 10_000;
    expect(memory.isEcho('order', 'o1', row)).toBe(true);
    expect(memory.isEcho('product', 'o1', row)).toBe(false);
    now += 10_000;
    expect(memory.isEcho('order', 'o1', row)).toBe(false);
    now -= 15_000; // the expired entry was deleted, not just skipped
    expect(memory.isEcho('order', 'o1', row)).toBe(false);
  });

  it('counts a write exactly 15 s old as an echo', () => {
    let now = 0;
    const memory = new EchoMemory(() => now);
    memory.remember('stock', 's1', { quantity: 4 });
    now = 15_000;
    expect(memory.isEcho('stock', 's1', { id: 's1', quantity: 4 })).toBe(true);
  });

  // Another terminal changing a row this one just wrote is news, not an echo.
  it.each([
    ['the same values', { status: 'new', total: 23.5, payment_method: null }, true],
    ['numbers as decimal text, absent for null', { status: 'new', total: '23.50' }, true],
    ['another status', { status: 'preparing', total: 23.5, payment_method: null }, false],
    ['another total', { status: 'new', total: 30, payment_method: null }, false],
    [
      'a payment method set elsewhere',
      { status: 'new', total: 23.5, payment_method: 'pix' },
      false,
    ],
    ['a column missing', { total: 23.5 }, false],
  ])('a row with %s within the window: echo %s', (_case, row, echo) => {
    const memory = new EchoMemory(() => 0);
    memory.remember('order', 'o1', { status: 'new', total: 23.5, payment_method: null });
    expect(memory.isEcho('order', 'o1', { id: 'o1', ...row })).toBe(echo);
  });
});

describe('serialised loads', () => {
  function deferred() {
    let resolve!: () => void;
    const promise = new Promise<void>((done) => (resolve = done));
    return { promise, resolve };
  }

  it('never overlaps runs and runs once more after requests made during a run', async () => {
    const gates = [deferred(), deferred(), deferred()];
    let running = 0;
    let maxRunning = 0;
    let runs = 0;
    const runner = new SerialRunner(async () => {
      running++;
      maxRunning = Math.max(maxRunning, running);
      await gates[runs++]?.promise;
      running--;
    });
    const first = runner.request();
    runner.request();
    runner.request();
    gates[0]?.resolve();
    gates[1]?.resolve();
    await first;
    expect(runs).toBe(2);
    expect(maxRunning).toBe(1);
  });

  it('keeps serving requests after a failed run', async () => {
    let calls = 0;
    const runner = new SerialRunner(async () => {
      calls++;
      if (calls === 1) throw new Error('rede');
    });
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await runner.request();
    await runner.request();
    quiet.mockRestore();
    expect(calls).toBe(2);
  });

  it('lets the newest data win when a slow older load and a newer one overlap', async () => {
    const results: string[] = [];
    let version = 0;
    const gate = deferred();
    const runner = new SerialRunner(async () => {
      const mine = ++version;
      if (mine === 1) await gate.promise;
      results.push(`load ${mine}`);
    });
    const done = runner.request();
    runner.request();
    gate.resolve();
    await done;
    expect(results).toEqual(['load 1', 'load 2']);
  });
});
