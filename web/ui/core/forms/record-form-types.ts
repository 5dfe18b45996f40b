/** One input of the record form dialog. All values travel as text. */
export interface RecordField {
  /** Key of the value in the submitted record. */
  name: string;
  label: string;
  /** Plain text when absent. */
  type?: 'text' | 'number' | 'textarea' | 'select' | 'time';
  required?: boolean;
  /** Smallest accepted number (number fields only). */
  min?: number;
  placeholder?: string;
  /** Starting text; a select without one starts on its first option. */
  defaultValue?: string;
  options?: readonly { value: string; label: string }[];
  /** Offered while typing; any other text is accepted too. */
  sugestoes?: readonly string[];
  /** 1: half width, 2 (default): the whole row. */
  span?: 1 | 2;
  /** Help line under the field, hidden while the field shows an error. */
  hint?: string;
  step?: string;
  /** Browser autofill hint, e.g. "tel" or "email". */
  autoComplete?: string;
}

export type RecordValues = Record<string, string>;
