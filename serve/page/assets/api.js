// The one way the page talks to quillet-serve: JSON in and out, the session's
// token on every change, and every failure turned into an ApiError that
// carries the server's Japanese message (or one of ours when there is none).

export class ApiError extends Error {
  constructor(status, message, body) {
    super(message);
    this.status = status;
    this.body = body;
  }
}

let token = '';
let onLoginNeeded = null;

// Called with no argument when the server answers 401 to anything but a login.
export function whenLoginNeeded(callback) {
  onLoginNeeded = callback;
}

export async function refreshSession() {
  const session = await request('GET', '/api/session');
  token = session.token ?? '';
  return session;
}

const fallbackMessages = {
  401: 'ログインしてください。',
  403: '操作を確かめられませんでした。ページを読み込み直してください。',
  413: '送るデータが大きすぎます。',
  429: 'ログインの試みが多すぎます。しばらく待ってからもう一度試してください。',
};

async function failure(response) {
  let body = null;
  try {
    body = await response.json();
  } catch {
    // Not JSON (a proxy's page, a cut connection): our own message says enough.
  }
  const message = body?.error || fallbackMessages[response.status] ||
    `サーバーがエラーを返しました（${response.status}）。`;
  return new ApiError(response.status, message, body);
}

// Sends one request and answers the Response itself, for PDFs and images.
export async function send(method, path, body, headers = {}) {
  const init = { method, headers: { ...headers }, credentials: 'same-origin' };
  if (method !== 'GET') init.headers['X-Quillet-Token'] = token;
  if (body !== undefined) {
    init.headers['Content-Type'] = 'application/json';
    init.body = JSON.stringify(body);
  }
  let response;
  try {
    response = await fetch(path, init);
  } catch {
    throw new ApiError(0, 'サーバーにつながりません。ネットワークを確かめてください。', null);
  }
  if (!response.ok) {
    const error = await failure(response);
    if (error.status === 401 && path !== '/api/login' && onLoginNeeded) onLoginNeeded();
    throw error;
  }
  return response;
}

export async function request(method, path, body, headers) {
  const response = await send(method, path, body, headers);
  // A change may be answered by its headers alone (a new ETag).
  const text = await response.text();
  let json = {};
  try {
    if (text !== '') json = JSON.parse(text);
  } catch {
    throw new ApiError(response.status, 'サーバーの答えが読めませんでした。', null);
  }
  const etag = response.headers.get('ETag');
  if (etag && json && typeof json === 'object' && !json.etag) json.etag = etag;
  return json;
}

export const setPath = (name) => `/api/sets/${encodeURIComponent(name)}`;
