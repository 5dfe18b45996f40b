import { initials } from './initials';
import './avatar.css';

/**
 * A person's initials in a circle, beside their name (so hidden from screen
 * readers, which read the name). `large` in lists where it leads a row.
 */
export function Avatar({ name, large = false }: { name: string; large?: boolean }) {
  return (
    <span class={large ? 'avatar avatar-large' : 'avatar'} aria-hidden="true">
      {initials(name)}
    </span>
  );
}
