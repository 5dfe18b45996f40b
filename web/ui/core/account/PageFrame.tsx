import type { ComponentChildren } from 'preact';
import { PRODUCT_NAME } from '../config';
import { ToastStack } from './toasts';
import './account.css';

interface PageFrameProps {
  /** Heading of the brand panel on wide windows. */
  heading: string;
  /** Call-to-action line under the heading. */
  line: string;
  children: ComponentChildren;
}

/** Frame of the sign-in and onboarding pages: brand panel beside the form card. */
export function PageFrame({ heading, line, children }: PageFrameProps) {
  return (
    <div class="account-page">
      <aside class="account-brand">
        <img src="/images/logo.png" alt="" width={72} height={72} />
        <h2>{heading}</h2>
        <p>{line}</p>
      </aside>
      <main class="account-main">
        <div class="account-narrow-brand">
          <img src="/images/logo.png" alt="" width={48} height={48} />
          <span>{PRODUCT_NAME}</span>
        </div>
        <section class="account-card">{children}</section>
      </main>
      <ToastStack />
    </div>
  );
}

interface CardHeadProps {
  title: string;
  line?: string;
}

export function CardHead({ title, line }: CardHeadProps) {
  return (
    <header class="card-head">
      <h1>{title}</h1>
      {line && <p>{line}</p>}
    </header>
  );
}
