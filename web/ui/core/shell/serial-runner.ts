/**
 * Runs a task one at a time. A request made while the task runs is remembered
 * and runs once after it, however many requests came in, so the last run to
 * finish is also the newest: an older load can never overwrite newer data.
 */
export class SerialRunner {
  private running: Promise<void> | null = null;
  private again = false;

  constructor(private readonly task: () => Promise<void>) {}

  request(): Promise<void> {
    if (this.running) {
      this.again = true;
      return this.running;
    }
    this.running = this.loop().finally(() => {
      this.running = null;
    });
    return this.running;
  }

  private async loop(): Promise<void> {
    do {
      this.again = false;
      try {
        await this.task();
      } catch (error) {
        console.error('Serial task failed:', error);
      }
    } while (this.again);
  }
}
