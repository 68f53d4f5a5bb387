// The login form of a server started with a password: shown whenever the
// server says a login is needed, closed only by a password it accepts.
import { ApiError, refreshSession, request } from './api.js';

export function askForLogin(dialog) {
  const form = dialog.querySelector('#login-form');
  const password = dialog.querySelector('#login-password');
  const error = dialog.querySelector('#login-error');
  error.textContent = '';
  password.value = '';
  if (!dialog.open) dialog.showModal();
  password.focus();
  return new Promise((resolve) => {
    // Escape would close the dialog and leave a page that can do nothing.
    const keepOpen = (event) => event.preventDefault();
    const submit = async (event) => {
      event.preventDefault();
      try {
        await request('POST', '/api/login', { password: password.value });
        await refreshSession();
        form.removeEventListener('submit', submit);
        dialog.removeEventListener('cancel', keepOpen);
        dialog.close();
        resolve();
      } catch (failure) {
        error.textContent = failure instanceof ApiError && failure.status === 401
          ? (failure.body?.error || 'パスワードが違います。') : failure.message;
        password.select();
      }
    };
    form.addEventListener('submit', submit);
    dialog.addEventListener('cancel', keepOpen);
  });
}
