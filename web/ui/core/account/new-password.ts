import { useState } from 'preact/hooks';

export interface NewPasswordState {
  password: string;
  confirmation: string;
  onPassword: (value: string) => void;
  onConfirmation: (value: string) => void;
}

/** A new password and its confirmation as typed, shaped for `NewPasswordFields`. */
export function useNewPassword(): NewPasswordState {
  const [password, onPassword] = useState('');
  const [confirmation, onConfirmation] = useState('');
  return { password, confirmation, onPassword, onConfirmation };
}
