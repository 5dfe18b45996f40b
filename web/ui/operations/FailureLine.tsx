import { inReaderLanguage } from '../core/i18n';

/** The message of an action that failed, read out as it appears; nothing when there is none. */
export function FailureLine({ text }: { text: string | null }) {
  return text ? (
    <p class="floor-failure" role="alert">
      {inReaderLanguage(text)}
    </p>
  ) : null;
}
