import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  joinRequestFromRow,
  pollJoinRequests,
  type JoinRequest,
} from '../../ui/core/store/join-requests';

describe('pending join requests', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it.each([
    [
      { id: '1', nome: 'Bia', email: 'b@x' },
      { id: '1', nome: 'Bia', email: 'b@x' },
    ],
    [
      { id: '2', nome: '', email: 'c@x' },
      { id: '2', nome: 'c@x', email: 'c@x' },
    ],
    [
      { id: '3', nome: null, email: null },
      { id: '3', nome: 'Usuário', email: '' },
    ],
  ])('reads %o', (row, expected) => {
    expect(joinRequestFromRow(row)).toEqual(expected);
  });

  it('calls at once, every minute, and on focus only 5 s after the previous call; a failure keeps the list', async () => {
    const events = new EventTarget();
    const answers: (JoinRequest[] | null)[] = [[{ id: 'a', nome: 'A', email: '' }], null, []];
    const fetch = vi.fn(async () => (answers.length > 0 ? (answers.shift() ?? null) : []));
    const published: JoinRequest[][] = [];
    const stop = pollJoinRequests(
      fetch,
      (list) => published.push(list),
      () => Date.now(),
      events,
    );
    expect(fetch).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(4_000);
    events.dispatchEvent(new Event('focus'));
    expect(fetch).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1_000);
    events.dispatchEvent(new Event('focus'));
    expect(fetch).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(fetch).toHaveBeenCalledTimes(3);
    expect(published).toEqual([[{ id: 'a', nome: 'A', email: '' }], []]);
    stop();
    await vi.advanceTimersByTimeAsync(120_000);
    events.dispatchEvent(new Event('focus'));
    expect(fetch).toHaveBeenCalledTimes(3);
  });
});
