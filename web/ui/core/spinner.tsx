/** A centred spinner with its text, shown while a page checks the session. */
export function SpinnerPage({ text }: { text?: string }) {
  return (
    <div class="spinner-page" role="status" aria-live="polite">
      <div>
        <div class="spinner" aria-hidden="true" />
      </div>
      {text && <p>{text}</p>}
    </div>
  );
}
