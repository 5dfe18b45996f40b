import type { ComponentChildren } from 'preact';
import { CardHead } from './PageFrame';

interface FormCardProps {
  title: string;
  line?: string;
  onSubmit: (event: Event) => void;
  children: ComponentChildren;
}

/**
 * The titled form of an account card. The browser's own checks are off
 * because every page says what is missing in its own words.
 */
export function FormCard({ title, line, onSubmit, children }: FormCardProps) {
  return (
    <>
      <CardHead title={title} line={line} />
      <form onSubmit={onSubmit} noValidate>
        {children}
      </form>
    </>
  );
}
