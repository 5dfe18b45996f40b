import type { ComponentChildren, InputHTMLAttributes } from 'preact';
import './field.css';

interface FieldProps {
  label: ComponentChildren;
  /** A line under the control (what was read, a hint); kept out of the control's name. */
  note?: ComponentChildren;
  class?: string;
  children: ComponentChildren;
}

/**
 * A label over its control, the one field row of the screens' own forms:
 * the label names the control for screen readers and tests, the note sits
 * under it. Give the control the theme's `campo` class.
 */
export function Field({ label, note, class: extra, children }: FieldProps) {
  return (
    <div class={extra ? `field ${extra}` : 'field'}>
      <label>
        {label}
        {children}
      </label>
      {note}
    </div>
  );
}

type InputProps = Omit<
  InputHTMLAttributes<HTMLInputElement>,
  'class' | 'label' | 'value' | 'onInput'
>;

/** A text field in a `Field`: `onValue` gets the text as typed. */
export function TextField(
  props: InputProps &
    Omit<FieldProps, 'children'> & { value: string; onValue: (text: string) => void },
) {
  const { label, note, class: extra, value, onValue, ...input } = props;
  return (
    <Field label={label} note={note} class={extra}>
      <input
        {...input}
        class="campo"
        value={value}
        onInput={(event) => onValue(event.currentTarget.value)}
      />
    </Field>
  );
}
